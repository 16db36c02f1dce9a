/*
 * Checks rounding with halves going to the even neighbour, ceiling, floor, and a clamp.
 */
#include "core/double_extensions.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(DoubleExtensionsTest, RoundGoesHalfwayToEven) {
  struct Case {
    double value, rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {-0.4, 0}};
  for (const auto& c : cases) EXPECT_EQ(DoubleExtensions::Round(c.value), c.rounded) << c.value;
}

TEST(DoubleExtensionsTest, CeilingFloorAndClamp) {
  EXPECT_EQ(DoubleExtensions::Ceiling(1.1), 2);
  EXPECT_EQ(DoubleExtensions::Floor(-1.1), -2);
  // The two bounds may come in either order: 3, 1 and 1, 3 both mean the range from 1 to 3.
  EXPECT_EQ(DoubleExtensions::Clamp(5, 3, 1), 3);
  EXPECT_EQ(DoubleExtensions::Clamp(0, 3, 1), 1);
  EXPECT_EQ(DoubleExtensions::Clamp(2, 1, 3), 2);
}

}  // namespace
}  // namespace core
