#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace engine {

// Moves `current` towards `target` by one critically damped step of `deltaTime`, keeping `velocity` between
// calls: omega = 2 / smoothTime, x = omega * deltaTime, decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3). The
// change is clamped to maxSpeed * smoothTime, and a step that would pass the target stops on it with zero
// velocity. smoothTime is taken as at least 0.0001.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float v);
// a + (b - a) * t, t clamped to 0..1.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// v without its part along `normal`: v - normal * dot(v, normal) / |normal|^2 (not normalised); v itself for a
// zero normal.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);

}  // namespace engine
