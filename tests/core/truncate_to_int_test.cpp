/*
 * Checks that TruncateToInt drops the fraction toward zero, clamps values beyond the 32-bit range
 * to its nearest end and turns NaN into 0. A plain cast would be undefined for those inputs.
 */
#include "core/truncate_to_int.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

TEST(TruncateToIntTest, GoesTowardZeroAndStaysInsideTheIntRangeForEveryInput) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  struct Case {
    double value;
    std::int32_t expected;
  } cases[] = {
      {2.9, 2},          {-2.9, -2},         {0.0, 0},        {-0.0, 0},
      {514.28, 514},     {2147483646.9, 2147483646},          {2147483647.0, max},
      {2147483648.5, max}, {1e300, max},     {inf, max},      {-2147483648.0, min},
      {-2147483649.0, min}, {-1e300, min},   {-inf, min},     {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

TEST(TruncateToIntTest, AFloatProductTruncatesWhatTheFloatHolds) {
  // 0.35f * 100.f is 35 in float; widening 0.35f to double first gives 34.99999...
  EXPECT_EQ(TruncateToInt(0.35f * 100.f), 35);
  // The float nearest to 0.35 lies slightly below it, and double keeps that gap, so the product
  // stays under 35 and loses a whole unit.
  EXPECT_EQ(TruncateToInt(static_cast<double>(0.35f) * 100.0), 34);
  EXPECT_EQ(TruncateToInt(1.f / 7.f * 3600.f), 514);
}

}  // namespace
}  // namespace core
