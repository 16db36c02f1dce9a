#pragma once

#include <glm/glm.hpp>

namespace toolkit {

// A 3D segment: start, unit direction, end - start and length, with LineSegment2's degenerate rule.
// Direction and Vector give the x and y of the stored values.
class LineSegment3 {
 public:
  static constexpr float Epsilon = 0.000001f;

  LineSegment3(const glm::vec3& origin, const glm::vec3& direction, float length);
  LineSegment3(const glm::vec3& bgn, const glm::vec3& end);

  void Set(const glm::vec3& origin, const glm::vec3& direction, float length);
  void Set(const glm::vec3& bgn, const glm::vec3& end);

  const glm::vec3& Bgn() const { return _origin; }
  glm::vec3 End() const { return _origin + _vector; }
  glm::vec3 Center() const { return _origin + _vector * 0.5f; }
  float Length() const { return _length; }
  glm::vec2 Direction() const { return glm::vec2(_direction); }
  glm::vec2 Vector() const { return glm::vec2(_vector); }

  glm::vec3 Point(float t) const { return _origin + _vector * t; }
  float Projection(const glm::vec3& pt) const;

 private:
  glm::vec3 _origin{0.f};
  glm::vec3 _direction{0.f};
  glm::vec3 _vector{0.f};
  float _length = 0.f;
};

}  // namespace toolkit
