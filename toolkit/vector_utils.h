#pragma once

#include <glm/glm.hpp>

namespace toolkit {

// Interpolation, angles, triangle area and direction equality, all in 32-bit float.
class VectorUtils {
 public:
  static constexpr float VectorEqualityEpsilon = 0.001f;

  // y1 + (y2 - y1) * (v - x1) / (x2 - x1), not clamped; x1 and x2 must differ.
  static glm::vec3 Linear(float v, float x1, float x2, const glm::vec3& y1, const glm::vec3& y2);
  // The same with the factor clamped to 0..1.
  static glm::vec3 LinearClamp(float v, float x1, float x2, const glm::vec3& y1, const glm::vec3& y2);
  // (cos angle, sin angle) * magnitude; the angle in radians.
  static glm::vec2 MakeByAngle(float angle, float magnitude = 1.f);
  // Heron's formula; a degenerate triangle may give NaN, returned as is.
  static float TriangleArea(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3);
  // Whether the two vectors point the same way (not whether they are equal): the dot product of their
  // normalised forms is at least 1 - epsilon. A vector shorter than 1e-5 normalises to zero.
  static bool Equals(const glm::vec3& v, const glm::vec3& other, float epsilon);
  static bool Equals(const glm::vec3& v, const glm::vec3& other) { return Equals(v, other, VectorEqualityEpsilon); }
};

}  // namespace toolkit
