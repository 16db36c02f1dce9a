#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conventions: left-handed, +X right, +Y up, +Z forward. Angles in the API are degrees.
namespace engine {

inline constexpr glm::vec3 kRight{1.f, 0.f, 0.f};
inline constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
inline constexpr glm::vec3 kForward{0.f, 0.f, 1.f};

// Vectors at or below this length normalise to zero instead of to NaN.
inline constexpr float kNormalizeEpsilon = 1e-5f;

glm::vec3 Normalized(const glm::vec3& v);
glm::vec2 Normalized(const glm::vec2& v);

// |a-b| < max(1e-6 * max(|a|,|b|), 8 * smallest positive float).
bool Approximately(float a, float b);

// Rotation of Euler angles in degrees, applied about Z, then X, then Y (q = qy * qx * qz).
glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
// The inverse of Euler: each angle in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);

// The rotation that turns +Z onto `forward` and +Y as close to `up` as possible. A zero forward gives identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

// t clamped to 0..1.
float Clamp01(float t);
// t wrapped into [0, length): t - floor(t / length) * length, clamped so that rounding never leaves the range.
float Repeat(float t, float length);
// The signed angle in degrees from `current` to `target` the shorter way, in (-180, 180].
float DeltaAngle(float current, float target);
// Normalised linear interpolation of two rotations the shorter way, t clamped to 0..1.
glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t);
// The spherical interpolation of two vectors from the origin: the direction turns by angle, the length
// changes linearly. t is clamped to 0..1, and the ends are exact.
glm::vec3 SlerpVec(const glm::vec3& from, const glm::vec3& to, float t);

// A half-line: a point and a unit direction (a zero direction stays zero).
struct Ray {
  Ray() = default;
  Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin), direction(Normalized(direction)) {}
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};
};

// The plane of the points p with dot(normal, p) + distance = 0.
struct Plane {
  Plane() = default;
  // Through `point`, facing along `normal` (normalised).
  Plane(const glm::vec3& normal, const glm::vec3& point);
  Plane(const glm::vec3& normal, float distance) : normal(Normalized(normal)), distance(distance) {}

  float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
  // `enter` is the signed distance along the ray to the plane; the result is whether it lies ahead (> 0).
  // A ray parallel to the plane gives false and 0.
  bool Raycast(const Ray& ray, float& enter) const;

  glm::vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
};

}  // namespace engine
