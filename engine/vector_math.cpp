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

}  // namespace engine
