/*
 * Stateless float helpers for interpolating between vectors, building a vector from an angle,
 * measuring a triangle and comparing directions.
 */
#include "toolkit/vector_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/vector_math.h"
#include "toolkit/float_math.h"

namespace toolkit {

glm::vec3 VectorUtils::Linear(float v, float x1, float x2, const glm::vec3& y1, const glm::vec3& y2) {
  return y1 + (y2 - y1) * (v - x1) / (x2 - x1);
}

glm::vec3 VectorUtils::LinearClamp(float v, float x1, float x2, const glm::vec3& y1, const glm::vec3& y2) {
  // The factor is divided out first so that it can be clamped: v = 12 over 0 to 10 gives 1.2,
  // clamped to 1, which yields y2.
  return y1 + (y2 - y1) * std::clamp((v - x1) / (x2 - x1), 0.f, 1.f);
}

glm::vec2 VectorUtils::MakeByAngle(float angle, float magnitude) {
  return glm::vec2(FloatCos(angle), FloatSin(angle)) * magnitude;
}

float VectorUtils::TriangleArea(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
  const float a = glm::length(p2 - p1);
  const float b = glm::length(p3 - p2);
  const float c = glm::length(p1 - p3);
  const float s = (a + b + c) * 0.5f;
  // Sides 3, 4 and 5 give s = 6 and 1 * (2 * (6 * 3)) = 36, so the area is 6.
  return std::sqrt((s - c) * ((s - b) * (s * (s - a))));
}

bool VectorUtils::Equals(const glm::vec3& v, const glm::vec3& other, float epsilon) {
  // The default epsilon of 0.001 accepts angles up to about 2.6 degrees. A zero vector gives a dot
  // product of 0 and so matches nothing while epsilon is below 1.
  return glm::dot(engine::Normalized(v), engine::Normalized(other)) >= 1.f - epsilon;
}

}  // namespace toolkit
