/*
 * Tests the random helpers that draw from one shared, replaceable generator. Most cases install a
 * scripted generator for the length of the test and check the exact sequence of requests. The last
 * test uses a seeded real generator and checks only that results stay in range.
 */
#include "core/random_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scripted_random.h"

namespace core {
namespace {

using testing::ScopedScriptedRandom;
using Weighted = std::vector<ZervTuple<std::string, int>>;

TEST(RandomUtilsTest, NextOfMaxIsTheUnboundedDrawModuloMax) {
  ScopedScriptedRandom random;
  // 250 % 100 gives 50, while 99 is already below the bound and is unchanged.
  random->next = {250, 99};
  EXPECT_EQ(RandomUtils::Next(100), 50);
  EXPECT_EQ(RandomUtils::Next(100), 99);
  EXPECT_EQ(random->calls, (std::vector<std::string>{"Next()", "Next()"}));
}

TEST(RandomUtilsTest, NextOfZeroOrLessIsAnError) {
  ScopedScriptedRandom random;
  // A value is queued although none should be used, so an early draw would show up in calls rather
  // than fail for lack of an answer.
  random->next = {5};
  EXPECT_THROW(RandomUtils::Next(0), ArgumentError);
  EXPECT_THROW(RandomUtils::Next(-3), ArgumentError);
  EXPECT_TRUE(random->calls.empty()) << "no draw is wasted on a bad bound";
}

TEST(RandomUtilsTest, GetValueForRangeOrDefaultMapsSlotsOfPositiveWeight) {
  // Weights 2, 0 and 3 lay out the slots 0-1 for A, none for B and 2-4 for C. Values outside 0..4
  // give the default.
  Weighted ranges{{"A", 2}, {"B", 0}, {"C", 3}};
  struct Case {
    int value;
    const char* expected;
  } cases[] = {{0, "A"}, {1, "A"}, {2, "C"}, {3, "C"}, {4, "C"}, {5, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(RandomUtils::GetValueForRangeOrDefault(ranges, c.value), c.expected) << c.value;
}

TEST(RandomUtilsTest, GetRandomWeightedValueShufflesThenDrawsOverTheSum) {
  ScopedScriptedRandom random;
  // The shuffle of three pairs draws for positions 2 and 1; scripted to keep the order.
  random->ranged = {2, 1, 4};
  Weighted values{{"A", 2}, {"B", 0}, {"C", 3}};
  // After the shuffle keeps the order, draw 4 is the last of the five slots and belongs to C.
  EXPECT_EQ(RandomUtils::GetRandomWeightedValue(values), "C");
  EXPECT_EQ(random->calls, (std::vector<std::string>{"Next(0,3)", "Next(0,2)", "Next(0,5)"}));
}

TEST(RandomUtilsTest, GetRandomWeightedValueWithNegativeSumIsAnError) {
  Weighted values{{"A", -2}};
  EXPECT_THROW(RandomUtils::GetRandomWeightedValue(values), std::invalid_argument);
  // An empty list has a sum of zero, which gives the default instead of an error.
  EXPECT_EQ(RandomUtils::GetRandomWeightedValue(Weighted{}), "");
}

TEST(RandomUtilsTest, TheDefaultGeneratorStaysInItsRanges) {
  RandomUtils::SetGenerator(std::make_unique<SystemRandom>(42));
  for (int i = 0; i < 1000; ++i) {
    int n = RandomUtils::Next(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    int r = RandomUtils::Range(-3, 3);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 3);
    float f = RandomUtils::NextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
  }
  // An empty range returns its lower bound, but reversed bounds are an error.
  EXPECT_EQ(RandomUtils::Range(4, 4), 4);
  EXPECT_THROW(RandomUtils::Range(5, 4), ArgumentError);
  // The generator's own Next accepts 0, unlike RandomUtils::Next, which has to refuse it because
  // it divides by the bound.
  EXPECT_EQ(RandomUtils::Random().Next(0), 0);
  EXPECT_THROW(RandomUtils::Random().Next(-1), ArgumentError);
  // The generator is shared by the whole process, so the seeded one is taken out before other
  // tests run.
  RandomUtils::SetGenerator(nullptr);
}

}  // namespace
}  // namespace core
