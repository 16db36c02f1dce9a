#include "toolkit/line_segment2.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

constexpr float M = LineSegment2::NoIntersection;

TEST(LineSegment2Test, ADegenerateSegmentHasNoDirectionAndLengthZero) {
  LineSegment2 point({0.f, 0.f}, {0.f, 0.f});
  EXPECT_EQ(point.Length(), 0.f);
  EXPECT_EQ(point.Direction(), glm::vec2(0.f));
  EXPECT_EQ(point.End(), glm::vec2(0.f));
  EXPECT_EQ(point.Point(0.5f), glm::vec2(0.f));
  EXPECT_EQ(point.Projection({3.f, 3.f}), 0.f);

  // Built from a direction and a tiny length: the vector is zero, so nothing intersects it.
  LineSegment2 tiny({0.f, 0.f}, {1.f, 0.f}, 1e-7f);
  EXPECT_EQ(tiny.Vector(), glm::vec2(0.f));
  glm::vec2 hit;
  EXPECT_FALSE(tiny.Intersection(glm::vec3(0.f, -1.f, 0.f), glm::vec3(0.f, 1.f, 0.f), hit));
}

TEST(LineSegment2Test, MeasuresFromBothConstructors) {
  LineSegment2 s({0.f, 0.f}, {2.f, 0.f});
  EXPECT_EQ(s.Length(), 2.f);
  EXPECT_EQ(s.Direction(), glm::vec2(1.f, 0.f));
  EXPECT_EQ(s.Center(), glm::vec2(1.f, 0.f));
  EXPECT_EQ(s.Projection({1.f, 5.f}), 0.5f);
  EXPECT_EQ(s.Cross({1.f, 5.f}), 5.f);
  EXPECT_EQ(s.Cross({1.f, -5.f}), -5.f);

  // The direction is taken as given, not normalised.
  LineSegment2 given({1.f, 1.f}, {0.f, 2.f}, 3.f);
  EXPECT_EQ(given.End(), glm::vec2(1.f, 7.f));
  given.Set(glm::vec3(0.f, 0.f, 9.f), glm::vec3(3.f, 4.f, 9.f));
  EXPECT_EQ(given.Length(), 5.f);
  EXPECT_EQ(given.Bgn(), glm::vec2(0.f));
}

TEST(LineSegment2Test, SegmentAgainstLine) {
  struct Case {
    glm::vec3 point, direction;
    bool hits;
    glm::vec2 at;
  };
  const LineSegment2 s({0.f, 0.f}, {2.f, 0.f});
  const Case cases[] = {
      {{1.f, 5.f, 0.f}, {0.f, 1.f, 0.f}, true, {1.f, 0.f}},
      {{3.f, 5.f, 0.f}, {0.f, 1.f, 0.f}, false, {M, M}},
      // Touching an end point counts, whichever way the line runs.
      {{2.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, true, {2.f, 0.f}},
      {{0.f, -5.f, 0.f}, {0.f, 1.f, 0.f}, true, {0.f, 0.f}},
      // Parallel.
      {{0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, false, {M, M}},
  };
  for (const Case& c : cases) {
    glm::vec2 hit(7.f);
    EXPECT_EQ(s.Intersection(c.point, c.direction, hit), c.hits) << c.point.x;
    EXPECT_EQ(hit, c.at) << c.point.x;
  }
}

TEST(LineSegment2Test, SegmentAgainstSegment) {
  struct Case {
    glm::vec2 a1, a2, b1, b2;
    bool hits;
    glm::vec2 at;
  };
  const Case cases[] = {
      {{0.f, 0.f}, {2.f, 2.f}, {0.f, 2.f}, {2.f, 0.f}, true, {1.f, 1.f}},
      {{0.f, 0.f}, {2.f, 2.f}, {2.f, 0.f}, {0.f, 2.f}, true, {1.f, 1.f}},
      // Sharing an end point.
      {{0.f, 0.f}, {2.f, 0.f}, {2.f, 0.f}, {2.f, 3.f}, true, {2.f, 0.f}},
      // Collinear and overlapping: no crossing is reported.
      {{0.f, 0.f}, {2.f, 0.f}, {1.f, 0.f}, {3.f, 0.f}, false, {M, M}},
      // Boxes apart.
      {{0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f}, {3.f, 0.f}, false, {M, M}},
      // Boxes overlap but the segments pass each other.
      {{0.f, 0.f}, {2.f, 2.f}, {2.f, 0.f}, {1.5f, 0.5f}, false, {M, M}},
  };
  for (const Case& c : cases) {
    glm::vec2 hit(7.f);
    EXPECT_EQ(LineSegment2::Intersection(LineSegment2(c.a1, c.a2), LineSegment2(c.b1, c.b2), hit), c.hits)
        << c.b1.x << "," << c.b1.y;
    EXPECT_EQ(hit, c.at) << c.b1.x << "," << c.b1.y;
  }
}

TEST(LineSegment2Test, TextHasOneDecimalPerCoordinate) {
  EXPECT_EQ(LineSegment2({0.f, 0.f}, {2.5f, 1.f}).ToString(), "(0.0, 0.0),(2.5, 1.0)");
  // Ties go away from zero; other values to the nearest tenth.
  EXPECT_EQ(LineSegment2({0.25f, -0.25f}, {1.04f, -12.96f}).ToString(), "(0.3, -0.3),(1.0, -13.0)");
}

}  // namespace
}  // namespace toolkit
