/*
 * Checks that equal seeds repeat the same sequence and that float and integer draws stay inside
 * their bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace engine::testing {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(7);
  b.SetSeed(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Value(), b.Value());
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 10; ++i) differs |= a.Range(0, 1000) != c.Range(0, 1000);
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random r(1);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    const float f = r.Range(0.1f, 0.7f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.7f);
    ints.insert(r.Range(-2, 3));
  }
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2})) << "max is excluded, every other value shows up";
  EXPECT_EQ(r.Range(5, 5), 5);
  // Reversed bounds still give a value from 4 to 9.
  const int reversed = r.Range(10, 4);
  EXPECT_GE(reversed, 4);
  EXPECT_LT(reversed, 10);
  // The width of this range, 4294967295, doesn't fit in an int, so computing it in int would
  // overflow.
  const int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace engine::testing
