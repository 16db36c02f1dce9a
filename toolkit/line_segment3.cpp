/*
 * Stores a 3D segment as start, direction, length and vector from either form of input, and
 * projects points onto it.
 */
#include "toolkit/line_segment3.h"

namespace toolkit {

LineSegment3::LineSegment3(const glm::vec3& origin, const glm::vec3& direction, float length) {
  Set(origin, direction, length);
}

LineSegment3::LineSegment3(const glm::vec3& bgn, const glm::vec3& end) { Set(bgn, end); }

void LineSegment3::Set(const glm::vec3& origin, const glm::vec3& direction, float length) {
  _origin = origin;
  _direction = direction;
  _length = length;
  if (length <= Epsilon) {
    _direction = glm::vec3(0.f);
    _length = 0.f;
  }
  _vector = _direction * _length;
}

void LineSegment3::Set(const glm::vec3& bgn, const glm::vec3& end) {
  _origin = bgn;
  _vector = end - bgn;
  _length = glm::length(_vector);
  if (_length > Epsilon) {
    _direction = _vector / _length;
  } else {
    _direction = glm::vec3(0.f);
    _length = 0.f;
  }
}

float LineSegment3::Projection(const glm::vec3& pt) const {
  // A degenerate segment has length 0 and would divide by zero; the negated test also catches a
  // NaN length.
  if (!(_length > 0.f)) return 0.f;
  // With start (0,0,0), end (4,0,0) and pt (1,3,0), the dot product is 1, and 1 / 4 gives 0.25.
  return glm::dot(pt - _origin, _direction) / _length;
}

}  // namespace toolkit
