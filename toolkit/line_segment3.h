#pragma once

#include <glm/glm.hpp>

#include "toolkit/segment_math.h"

namespace toolkit {

// A 3D segment: start, unit direction, end - start and length, with LineSegment2's degenerate rule.
// Direction and Vector give the x and y of the stored values.
class LineSegment3 {
 public:
  static constexpr float Epsilon = 0.000001f;

  LineSegment3(const glm::vec3& origin, const glm::vec3& direction, float length) { Set(origin, direction, length); }
  LineSegment3(const glm::vec3& bgn, const glm::vec3& end) { Set(bgn, end); }

  void Set(const glm::vec3& origin, const glm::vec3& direction, float length) {
    _origin = origin;
    _segment.SetByDirection(direction, length, Epsilon);
  }
  void Set(const glm::vec3& bgn, const glm::vec3& end) {
    _origin = bgn;
    _segment.SetByPoints(bgn, end, Epsilon);
  }

  const glm::vec3& Bgn() const { return _origin; }
  glm::vec3 End() const { return _origin + _segment.vector; }
  glm::vec3 Center() const { return _origin + _segment.vector * 0.5f; }
  float Length() const { return _segment.length; }
  glm::vec2 Direction() const { return glm::vec2(_segment.direction); }
  glm::vec2 Vector() const { return glm::vec2(_segment.vector); }

  glm::vec3 Point(float t) const { return _origin + _segment.vector * t; }
  float Projection(const glm::vec3& pt) const { return _segment.Projection(_origin, pt); }

 private:
  glm::vec3 _origin{0.f};
  detail::SegmentState<glm::vec3> _segment;
};

}  // namespace toolkit
