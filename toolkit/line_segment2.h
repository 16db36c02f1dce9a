#pragma once

#include <string>

#include <glm/glm.hpp>

#include "toolkit/segment_math.h"

namespace toolkit {

// A 2D segment: start, end - start, unit direction and length. A segment no longer than Epsilon is degenerate:
// length 0 and zero direction.
class LineSegment2 {
 public:
  static constexpr float Epsilon = 0.000001f;
  // What a rejected intersection leaves in the caller's point (the largest finite float, twice).
  static constexpr float NoIntersection = 3.4028235e38f;

  // From a start, a unit direction and a length.
  LineSegment2(const glm::vec2& bgn, const glm::vec2& direction, float length);
  // From two points.
  LineSegment2(const glm::vec2& bgn, const glm::vec2& end);

  // The direction is stored as given (callers pass a unit vector). 3D forms use x and y.
  void Set(const glm::vec2& bgn, const glm::vec2& direction, float length);
  void Set(const glm::vec3& bgn, const glm::vec3& direction, float length);
  void Set(const glm::vec2& bgn, const glm::vec2& end);
  void Set(const glm::vec3& bgn, const glm::vec3& end);

  const glm::vec2& Bgn() const { return _bgn; }
  glm::vec2 End() const { return _bgn + _segment.vector; }
  glm::vec2 Center() const { return _bgn + _segment.vector * 0.5f; }
  float Length() const { return _segment.length; }
  const glm::vec2& Direction() const { return _segment.direction; }
  const glm::vec2& Vector() const { return _segment.vector; }

  // bgn + vector * t, not clamped.
  glm::vec2 Point(float t) const { return _bgn + _segment.vector * t; }
  // The segment parameter of pt's orthogonal projection (0 at the start, 1 at the end); 0 when degenerate.
  float Projection(const glm::vec2& pt) const;
  // The signed distance of pt from the carrying line, positive to the left of the direction.
  float Cross(const glm::vec2& pt) const;

  bool Intersection(const glm::vec3& linePt, const glm::vec3& lineDir, glm::vec2& intersection) const {
    return Intersection(*this, linePt, lineDir, intersection);
  }
  bool Intersection(const LineSegment2& s, glm::vec2& intersection) const {
    return Intersection(*this, s, intersection);
  }
  // The segment against the infinite line through linePt along lineDir (x and y used). The point is set to
  // the crossing, or to (NoIntersection, NoIntersection) when there is none.
  static bool Intersection(const LineSegment2& s1, const glm::vec3& linePt, const glm::vec3& lineDir,
                           glm::vec2& intersection);
  // Segment against segment, bounding boxes first; parallel and collinear segments never intersect.
  static bool Intersection(const LineSegment2& s1, const LineSegment2& s2, glm::vec2& intersection);

  // "(x.x, y.y),(x.x, y.y)": start and end with one decimal.
  std::string ToString() const;

 private:
  glm::vec2 _bgn{0.f};
  detail::SegmentState<glm::vec2> _segment;
};

}  // namespace toolkit
