/*
 * Decides whether two world-space shapes overlap by comparing distances with radii, or by looking
 * for a separating axis between two boxes. Overlaps visits both variants with Tester, which picks
 * the test for the pair of types. Spheres and capsules reduce to a point or segment whose distance
 * to the other shape must be strictly less than the radii involved.
 */
#include "engine/collider_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A segment of no length returns its one point, which avoids dividing by zero. Clamping t keeps
// the result between the ends.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  if (length2 == 0.f) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f);
  return a + ab * t;
}

// Two boxes are apart as soon as one axis shows a gap between their projections. The candidates
// are 3 + 3 face axes and up to 9 edge cross products. Two boxes with half size 0.5 and centres 1
// apart along x give 1 >= 0.5 + 0.5, so they do not overlap.
bool BoxBox(const WorldBox& x, const WorldBox& y) {
  const glm::vec3 d = y.centre - x.centre;
  std::array<glm::vec3, 15> axes;
  std::size_t count = 0;
  for (const glm::vec3& axis : x.axes) axes[count++] = axis;
  for (const glm::vec3& axis : y.axes) axes[count++] = axis;
  for (const glm::vec3& u : x.axes)
    for (const glm::vec3& v : y.axes) {
      const glm::vec3 c = glm::cross(u, v);
      // Parallel edges give no new axis; the face axes already cover them.
      if (glm::dot(c, c) > 1e-10f) axes[count++] = glm::normalize(c);
    }
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3& axis = axes[i];
    float rx = 0.f;
    float ry = 0.f;
    for (int k = 0; k < 3; ++k) {
      rx += x.half[k] * std::fabs(glm::dot(x.axes[static_cast<std::size_t>(k)], axis));
      ry += y.half[k] * std::fabs(glm::dot(y.axes[static_cast<std::size_t>(k)], axis));
    }
    if (std::fabs(glm::dot(d, axis)) >= rx + ry) return false;
  }
  return true;
}

// The distance from a box to a point of the segment is convex along it, so a ternary search finds the
// minimum; 60 halvings reach float precision.
float DistanceSegmentBox(const glm::vec3& a, const glm::vec3& b, const WorldBox& box) {
  // Each pass compares the points at one and two thirds of the interval and drops the outer third
  // beyond the farther one: from 0..1, a nearer first point leaves 0..2/3.
  float lo = 0.f;
  float hi = 1.f;
  for (int i = 0; i < 60; ++i) {
    const float m1 = lo + (hi - lo) / 3.f;
    const float m2 = hi - (hi - lo) / 3.f;
    if (DistancePointBox(a + (b - a) * m1, box) <= DistancePointBox(a + (b - a) * m2, box))
      hi = m2;
    else
      lo = m1;
  }
  return DistancePointBox(a + (b - a) * ((lo + hi) * 0.5f), box);
}

// Visiting two variants needs an overload for each of the nine ordered pairs; the mirrored ones
// swap their arguments so both orders give the same answer.
struct Tester {
  bool operator()(const WorldSphere& s, const WorldSphere& t) const {
    return glm::length(s.centre - t.centre) < s.radius + t.radius;
  }
  bool operator()(const WorldSphere& s, const WorldBox& b) const { return DistancePointBox(s.centre, b) < s.radius; }
  bool operator()(const WorldBox& b, const WorldSphere& s) const { return (*this)(s, b); }
  bool operator()(const WorldBox& x, const WorldBox& y) const { return BoxBox(x, y); }
  bool operator()(const WorldCapsule& c, const WorldSphere& s) const {
    return DistancePointSegment(s.centre, c.a, c.b) < c.radius + s.radius;
  }
  bool operator()(const WorldSphere& s, const WorldCapsule& c) const { return (*this)(c, s); }
  bool operator()(const WorldCapsule& c, const WorldCapsule& d) const {
    return DistanceSegmentSegment(c.a, c.b, d.a, d.b) < c.radius + d.radius;
  }
  bool operator()(const WorldCapsule& c, const WorldBox& b) const { return DistanceSegmentBox(c.a, c.b, b) < c.radius; }
  bool operator()(const WorldBox& b, const WorldCapsule& c) const { return (*this)(c, b); }
};

}  // namespace

float DistancePointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  return glm::length(p - ClosestOnSegment(p, a, b));
}

// The closest points of two segments (clamped parameters, as in the usual real-time collision derivation).
float DistanceSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.f;
  float t = 0.f;
  if (a == 0.f && e == 0.f) return glm::length(r);
  if (a == 0.f) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e == 0.f) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments have no single closest pair, so s starts at 0 and t is found from it.
      s = denominator != 0.f ? std::clamp((b * f - c * e) / denominator, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, the earlier s no longer fits and is
      // solved again for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t comes out as -0.5,
      // becomes 0, and s is 1, giving a distance of about 1.41.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

float DistancePointBox(const glm::vec3& p, const WorldBox& box) {
  const glm::vec3 d = p - box.centre;
  float distance2 = 0.f;
  for (int k = 0; k < 3; ++k) {
    const float along = glm::dot(d, box.axes[static_cast<std::size_t>(k)]);
    const float outside = std::fabs(along) - box.half[k];
    // Only axes on which the point lies beyond the faces add distance, so a point inside gives 0.
    // With half sizes of 1, the local offset (4, 5, 0) adds 9 and 16, giving 5.
    if (outside > 0.f) distance2 += outside * outside;
  }
  return std::sqrt(distance2);
}

bool Overlaps(const WorldShape& first, const WorldShape& second) { return std::visit(Tester{}, first, second); }

}  // namespace engine
