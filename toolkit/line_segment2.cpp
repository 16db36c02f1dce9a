/*
 * Stores a 2D segment as a begin point plus a direction-based part, and answers projection, side
 * and intersection queries on it. The constructors and the 3D overloads all end in the two 2D Set
 * methods, which write the begin point and the rest together; z is dropped on the way. Both
 * intersection tests compare unscaled numerators with their denominator first and divide only once
 * a hit is certain.
 */
#include "toolkit/line_segment2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/vector_math.h"

namespace toolkit {
namespace {

constexpr float kEps = LineSegment2::Epsilon;

// One decimal, ties away from zero.
std::string OneDecimal(float value) {
  // NaN and infinities are handled first, since converting them to an integer below would be
  // undefined. Ordinary values round on the tenths: 0.25 gives "0.3".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.f ? "Infinity" : "-Infinity";
  // Exact in double: a float has 24 significant bits.
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  // The limit also keeps the conversion to 64 bits below in range.
  if (std::fabs(tenths) >= 1e18) {
    // So large that it is a whole number: the plain expansion is exact.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
  }
  // The sign is written apart from the digits, so it survives rounding to zero: -0.04 gives
  // "-0.0".
  const bool negative = std::signbit(value);
  const auto magnitude = static_cast<std::uint64_t>(std::fabs(tenths));
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on a chain of string operator+ here.
void AppendPoint(std::string& text, const glm::vec2& p) {
  text += '(';
  text += OneDecimal(p.x);
  text += ", ";
  text += OneDecimal(p.y);
  text += ')';
}

}  // namespace

LineSegment2::LineSegment2(const glm::vec2& bgn, const glm::vec2& direction, float length) {
  Set(bgn, direction, length);
}

LineSegment2::LineSegment2(const glm::vec2& bgn, const glm::vec2& end) { Set(bgn, end); }

void LineSegment2::Set(const glm::vec2& bgn, const glm::vec2& direction, float length) {
  _bgn = bgn;
  _segment.SetByDirection(direction, length, kEps);
}

void LineSegment2::Set(const glm::vec3& bgn, const glm::vec3& direction, float length) {
  Set(glm::vec2(bgn), glm::vec2(direction), length);
}

void LineSegment2::Set(const glm::vec2& bgn, const glm::vec2& end) {
  _bgn = bgn;
  _segment.SetByPoints(bgn, end, kEps);
}

void LineSegment2::Set(const glm::vec3& bgn, const glm::vec3& end) { Set(glm::vec2(bgn), glm::vec2(end)); }

float LineSegment2::Projection(const glm::vec2& pt) const { return _segment.Projection(_bgn, pt); }

// Positive when the point lies to the left of the direction (y up), negative to the right, zero on
// the line. For direction (1, 0) from the origin, the point (0, 2) gives 2.
float LineSegment2::Cross(const glm::vec2& pt) const {
  const glm::vec2& d = _segment.direction;
  return d.x * (pt.y - _bgn.y) - d.y * (pt.x - _bgn.x);
}

// The hit lies at fraction n / c along the segment; the line is endless both ways. For the segment
// (0, 0) to (4, 0) and a line through (1, -1) along (0, 1), c = -4 and n = -1, so the fraction is
// 0.25 and the hit (1, 0).
bool LineSegment2::Intersection(const LineSegment2& s1, const glm::vec3& linePt, const glm::vec3& lineDir,
                                glm::vec2& intersection) {
  // Set before any test, so each failing return leaves the marker value in the output.
  intersection = {NoIntersection, NoIntersection};
  const glm::vec2 b = s1.Bgn();
  const glm::vec2 e = s1.End();
  const glm::vec2 s = e - b;
  const glm::vec2 p(linePt);
  const glm::vec2 d(lineDir);
  const float c = s.y * d.x - s.x * d.y;
  const float n = (b.x - p.x) * d.y - (b.y - p.y) * d.x;
  // Checks that n / c is between 0 and 1 without dividing; a negative c flips the comparisons.
  if (c > 0.f) {
    if (n < -kEps || n > c + kEps) return false;
  } else if (n > kEps || n < c - kEps) {
    return false;
  }
  // Parallel lines count as no hit, even when they coincide, and the division below never sees a
  // near-zero c.
  if (engine::Approximately(c, 0.f)) return false;
  intersection = {n * s.x / c + b.x, n * s.y / c + b.y};
  return true;
}

bool LineSegment2::Intersection(const LineSegment2& s1, const LineSegment2& s2, glm::vec2& intersection) {
  intersection = {NoIntersection, NoIntersection};
  const glm::vec2 p1 = s1.Bgn(), p2 = s1.End(), p3 = s2.Bgn(), p4 = s2.End();
  const float ax = p2.x - p1.x, ay = p2.y - p1.y;
  const float bx = p3.x - p4.x, by = p3.y - p4.y;

  // Bounding boxes first: a cheap reject for most pairs.
  const auto overlaps = [](float a1, float a2, float b, float c3, float c4) {
    const float lo = std::min(a1, a2) - kEps;
    const float hi = std::max(a1, a2) + kEps;
    // b is c3 - c4, so its sign tells which of the two is the upper end of the second segment.
    if (b > 0.f) return !(c3 < lo || c4 > hi);
    return !(c3 > hi || c4 < lo);
  };
  if (!overlaps(p1.x, p2.x, bx, p3.x, p4.x)) return false;
  if (!overlaps(p1.y, p2.y, by, p3.y, p4.y)) return false;

  const float cx = p1.x - p3.x, cy = p1.y - p3.y;
  // alpha / f is the fraction along s1 and beta / f the one along s2. For (0, 0) to (4, 0) and (1,
  // -1) to (1, 3), f = 16 and both numerators are 4, so the hit is a quarter along each, at (1,
  // 0).
  const float f = ay * bx - ax * by;
  const float alpha = by * cx - bx * cy;
  const float beta = ax * cy - ay * cx;
  if (f > 0.f) {
    if (alpha < -kEps || alpha > f + kEps || beta < -kEps || beta > f + kEps) return false;
  } else if (alpha > kEps || alpha < f - kEps || beta > kEps || beta < f - kEps) {
    return false;
  }
  // Parallel segments end here without a hit, even if they overlap.
  if (engine::Approximately(f, 0.f)) return false;
  intersection = {ax * alpha / f + p1.x, ay * alpha / f + p1.y};
  return true;
}

// Gives text such as "(0.0, 1.5),(2.0, 3.0)", with no space between the points.
std::string LineSegment2::ToString() const {
  std::string text;
  AppendPoint(text, Bgn());
  text += ',';
  AppendPoint(text, End());
  return text;
}

}  // namespace toolkit
