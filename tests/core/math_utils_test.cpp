/*
 * Exercises range tests, clamping, remapping and angle wrapping with numbers worked out by hand.
 * The calls are static and share no state, so the tests can run in any order. Bounds may come in
 * either order, and NaN, infinity and values too large for int are covered beside ordinary input.
 * The angle tests check exact results near zero but only the output interval for huge angles.
 */
#include "core/math_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core {
namespace {

using Include = MathUtils::IncludeBoundaries;

// Lower and Upper mean the numerically smaller and larger end, not the first and second argument:
// 5 in 10..5 is inside with Lower and outside with Upper.
TEST(MathUtilsTest, IsWithinRangeHonoursEachBoundarySetting) {
  struct Case {
    int value, first, second;
    Include include;
    bool inside;
  } cases[] = {
      {5, 5, 10, Include::Lower, true},  {10, 5, 10, Include::Lower, false}, {10, 10, 5, Include::Upper, true},
      {5, 5, 10, Include::None, false},  {7, 5, 10, Include::None, true},    {5, 5, 10, Include::Both, true},
      {10, 5, 10, Include::Both, true},  {4, 5, 10, Include::Both, false},   {11, 10, 5, Include::Both, false},
      {5, 10, 5, Include::Upper, false}, {5, 10, 5, Include::Lower, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathUtils::IsWithinRange(c.value, c.first, c.second, c.include), c.inside)
        << c.value << " in " << c.first << ".." << c.second << " include " << static_cast<int>(c.include);
  // Both is 4, not Lower | Upper: the value 3 includes neither end.
  EXPECT_FALSE(MathUtils::IsWithinRange(5, 5, 10, static_cast<Include>(3)));
}

TEST(MathUtilsTest, ClampTakesTheBoundsInEitherOrder) {
  EXPECT_EQ(MathUtils::Clamp(7, 10, 0), 7);
  EXPECT_EQ(MathUtils::Clamp(-1, 10, 0), 0);
  EXPECT_EQ(MathUtils::Clamp(12, 10, 0), 10);
  EXPECT_EQ(MathUtils::Clamp(2.5f, 3.0f, 1.0f), 2.5f);
  EXPECT_EQ(MathUtils::Clamp(0.5f, 3.0f, 1.0f), 1.0f);
  EXPECT_EQ(MathUtils::Clamp(4.0f, 1.0f, 3.0f), 3.0f);
}

TEST(MathUtilsTest, UpdateMinAndMax) {
  float f = 5;
  // The result says whether the variable changed, so an equal value gives false. NaN compares
  // false with everything and must leave the variable alone.
  EXPECT_TRUE(MathUtils::UpdateMin(f, 3));
  EXPECT_EQ(f, 3);
  EXPECT_FALSE(MathUtils::UpdateMin(f, 3));
  EXPECT_FALSE(MathUtils::UpdateMin(f, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(MathUtils::UpdateMax(f, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(f, 3);
  int i = 1;
  EXPECT_TRUE(MathUtils::UpdateMax(i, 4));
  EXPECT_FALSE(MathUtils::UpdateMax(i, 2));
  EXPECT_EQ(i, 4);
  EXPECT_TRUE(MathUtils::UpdateMin(i, -1));
  EXPECT_EQ(i, -1);
}

TEST(MathUtilsTest, RerangeAndFpart) {
  EXPECT_FLOAT_EQ(MathUtils::Rerange(5, 0, 10, 100, 200), 150);
  // Rerange extrapolates: 15 is 1.5 times the source span, so 100 + 1.5 * 100 = 250. The clamping
  // forms stop at the ends of the target range.
  EXPECT_FLOAT_EQ(MathUtils::Rerange(15, 0, 10, 100, 200), 250);
  EXPECT_FLOAT_EQ(MathUtils::RerangeClamp(15, 0, 10, 100, 200), 200);
  EXPECT_FLOAT_EQ(MathUtils::LinearClamp(-5, 0, 10, 100, 200), 100);
  // The target range may run downwards: a quarter of the way from 200 to 100 is 175.
  EXPECT_FLOAT_EQ(MathUtils::RerangeClamp(2.5f, 0, 10, 200, 100), 175);
  EXPECT_FLOAT_EQ(MathUtils::Fpart(-1.25f), -0.25f);
  EXPECT_FLOAT_EQ(MathUtils::Fpart(3.75f), 0.75f);
  // Beyond the int range, truncation must not overflow.
  EXPECT_EQ(MathUtils::Fpart(1e20f), 0.0f);
}

TEST(MathUtilsTest, AnglesNormaliseIntoTheirRanges) {
  EXPECT_NEAR(MathUtils::AngleNormalize(7), 0.7168f, 1e-4f);
  EXPECT_NEAR(MathUtils::AngleNormalize(-7), -0.7168f, 1e-4f);
  // 3 and -3 are 6 apart directly, but only 2π - 6 = 0.2832 across the wrap.
  EXPECT_NEAR(MathUtils::AngleDiff(3, -3), 0.2832f, 1e-4f);
  EXPECT_NEAR(MathUtils::AngleNormalize2PI(-1), 5.2832f, 1e-4f);
  EXPECT_NEAR(MathUtils::AngleNormalize2PI(7), 0.7168f, 1e-4f);
  // Bit-exact with the stepping loop inside its range: 7 - 6.2831855f in float.
  EXPECT_EQ(MathUtils::AngleNormalize(7.0f), 7.0f - 6.2831855f);
}

TEST(MathUtilsTest, HugeAndInfiniteAnglesReturn) {
  // At 1e20 neighbouring floats are much further apart than 2π, so subtracting one turn at a time
  // would change nothing and never end.
  for (float a : {1e7f, -1e7f, 1e20f, -3e38f}) {
    float n = MathUtils::AngleNormalize(a);
    EXPECT_GE(n, -3.1416f) << a;
    EXPECT_LE(n, 3.1416f) << a;
    float p = MathUtils::AngleNormalize2PI(a);
    EXPECT_GE(p, 0.0f) << a;
    EXPECT_LE(p, 6.2832f) << a;
  }
  EXPECT_TRUE(std::isnan(MathUtils::AngleNormalize(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(MathUtils::AngleNormalize2PI(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(MathUtils::AngleNormalize(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace core
