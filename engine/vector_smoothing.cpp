/*
 * Gives stateless helpers for easing, interpolating and projecting vectors. SmoothDamp keeps its
 * motion between calls in the caller's velocity alone, so every value being smoothed needs its own
 * variable, passed back in on the next step.
 */
#include "engine/vector_smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange && length > 0.f) change *= maxChange / length;
  // With change cut to maxChange, the step aims at a nearer goal: a distance of 10 with maxSpeed 2
  // and smoothTime 0.5 aims 1 unit ahead of current.
  const glm::vec3 goal = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 result = goal + (change + temp) * decay;
  // Overshoot: the step would carry past the target.
  if (glm::dot(target - current, result - target) > 0.f) {
    result = target;
    velocity = glm::vec3(0.f);
  }
  return result;
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return std::clamp((v - a) / (b - a), 0.f, 1.f);
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  const float squared = glm::dot(normal, normal);
  // Dividing by the squared length lets normals of any usable length work; a near-zero one would
  // blow the quotient up.
  if (squared < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / squared);
}

}  // namespace engine
