#pragma once

#include <glm/glm.hpp>

namespace toolkit::detail {

// The state both segment classes keep, and the rules they share for 2D and 3D: a segment no longer than
// epsilon is degenerate (length 0, zero direction).
template <class V>
struct SegmentState {
  V vector{0.f};
  V direction{0.f};
  float length = 0.f;

  // The direction is kept as given (callers pass a unit vector).
  void SetByDirection(const V& dir, float len, float epsilon) {
    direction = dir;
    length = len;
    if (len <= epsilon) {
      direction = V(0.f);
      length = 0.f;
    }
    vector = direction * length;
  }
  // The vector stays end - start even when the segment is degenerate.
  void SetByPoints(const V& bgn, const V& end, float epsilon) {
    vector = end - bgn;
    length = glm::length(vector);
    if (length > epsilon) {
      direction = vector / length;
    } else {
      direction = V(0.f);
      length = 0.f;
    }
  }
  // The segment parameter of pt's orthogonal projection; 0 when degenerate.
  float Projection(const V& bgn, const V& pt) const {
    if (!(length > 0.f)) return 0.f;
    return glm::dot(pt - bgn, direction) / length;
  }
};

}  // namespace toolkit::detail
