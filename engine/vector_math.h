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

}  // namespace engine
