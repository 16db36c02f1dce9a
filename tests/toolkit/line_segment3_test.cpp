/*
 * Checks that LineSegment3 measures in three dimensions, and that a segment of length zero acts as
 * a point.
 */
#include "toolkit/line_segment3.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(LineSegment3Test, MeasuresIn3DAndGivesTheXyPartOfDirectionAndVector) {
  LineSegment3 s({1.f, 1.f, 1.f}, {1.f, 3.f, 5.f});
  EXPECT_EQ(s.Length(), std::sqrt(20.f));
  EXPECT_EQ(s.End(), glm::vec3(1.f, 3.f, 5.f));
  EXPECT_EQ(s.Center(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(s.Vector(), glm::vec2(0.f, 2.f));
  // The ends differ by (0, 2, 4), so y is divided by the full length, not by the length of the xy
  // part.
  EXPECT_FLOAT_EQ(s.Direction().y, 2.f / std::sqrt(20.f));
  EXPECT_FLOAT_EQ(s.Projection({1.f, 2.f, 3.f}), 0.5f);

  LineSegment3 flat({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.f);
  EXPECT_EQ(flat.Length(), 0.f);
  EXPECT_EQ(flat.Point(3.f), glm::vec3(0.f));
  EXPECT_EQ(flat.Projection({1.f, 1.f, 1.f}), 0.f);
}

}  // namespace
}  // namespace toolkit
