#include "engine/vector_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // fmod of a tiny negative value can round back up to exactly 360.
  return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : glm::vec3(0.f);
}

glm::vec2 Normalized(const glm::vec2& v) {
  const float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : glm::vec2(0.f);
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

glm::quat Euler(float x, float y, float z) {
  const glm::quat qx = glm::angleAxis(glm::radians(x), kRight);
  const glm::quat qy = glm::angleAxis(glm::radians(y), kUp);
  const glm::quat qz = glm::angleAxis(glm::radians(z), kForward);
  return qy * qx * qz;
}

glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::vec3 EulerAngles(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so R[row][col] is m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y = 0.f;
  float z = 0.f;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: Y and Z turn about the same axis, so all of it goes to Y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = Normalized(forward);
  if (f == glm::vec3(0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
  glm::vec3 right = Normalized(glm::cross(up, f));
  if (right == glm::vec3(0.f)) {
    // `up` is parallel to forward: any right angle to forward will do.
    right = Normalized(glm::cross(std::fabs(f.y) < 0.9f ? kUp : kForward, f));
  }
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, trueUp, f));
}

float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t) {
  t = Clamp01(t);
  const glm::quat end = glm::dot(from, to) < 0.f ? -to : to;
  const glm::quat mixed(from.w + (end.w - from.w) * t, from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t,
                        from.z + (end.z - from.z) * t);
  const float length = glm::length(mixed);
  return length > 0.f ? mixed / length : glm::quat(1.f, 0.f, 0.f, 0.f);
}

glm::vec3 SlerpVec(const glm::vec3& from, const glm::vec3& to, float t) {
  t = Clamp01(t);
  if (t <= 0.f) return from;
  if (t >= 1.f) return to;
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  // Without a direction at one end there is no angle to turn through.
  if (fromLength <= kNormalizeEpsilon || toLength <= kNormalizeEpsilon) return from + (to - from) * t;
  const glm::vec3 a = from / fromLength;
  const glm::vec3 b = to / toLength;
  const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
  const float angle = std::acos(cosine);
  const float length = fromLength + (toLength - fromLength) * t;
  if (angle <= 1e-6f) return (a + (b - a) * t) * length;
  // Opposite directions leave the plane open: turn about any axis at right angles to the start.
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) <= kNormalizeEpsilon) axis = glm::cross(a, std::fabs(a.x) < 0.9f ? kRight : kUp);
  const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * a) * length;
}

Plane::Plane(const glm::vec3& n, const glm::vec3& point) : normal(Normalized(n)), distance(-glm::dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  const float toPlane = -glm::dot(ray.origin, normal) - distance;
  if (Approximately(along, 0.f)) {
    enter = 0.f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.f;
}

}  // namespace engine
