/*
 * Tests random choice from lists, integer ranges and enumerations, uniform or by weight. A
 * scripted generator supplies the draws and logs the requests, so a test fixes both the outcome
 * and the bound that was asked for. Weighted choice adds up the weights, draws below the sum and
 * takes the first element whose running total exceeds the draw. The last tests go through the
 * shared generator, which they replace for their duration.
 */
#include "core/random_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/enumerable_extensions.h"
#include "core/scripted_random.h"

namespace core {
namespace {

using testing::ScopedScriptedRandom;
using testing::ScriptedRandom;

// The values have gaps, so a draw used as a value instead of a position would give the wrong
// member.
enum class Tool { Camera = 1, Sickle = 2, Battery = 5 };
CORE_ENUM_INFO(Tool, false, Camera, Sickle, Battery)

TEST(RandomExtensionsTest, UniformElementUsesTheBoundedDraw) {
  // The bounded queue answers Next(n) calls, and calls records them as text.
  ScriptedRandom r;
  r.bounded = {2};
  std::vector<std::string> points{"a", "b", "c"};
  EXPECT_EQ(RandomExtensions::Element(r, points), "c");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Next(3)"}));
}

TEST(RandomExtensionsTest, UniformElementOfNothingIsTheDefault) {
  ScriptedRandom r;
  using Spawn = std::pair<std::shared_ptr<int>, std::shared_ptr<std::string>>;
  std::vector<Spawn> none;
  Spawn chosen = RandomExtensions::Element(r, none);
  EXPECT_EQ(chosen.first, nullptr);
  EXPECT_EQ(chosen.second, nullptr);
  // An empty list must return before drawing, since the script holds no answer and a wasted draw
  // would shift later ones.
  EXPECT_TRUE(r.calls.empty());
  r.bounded = {0};
  EXPECT_EQ(RandomExtensions::Element(r, std::vector<int>{7}), 7);
}

// With weights 3 and 1 the running totals are 3 and 4: draw 2 is below 3 and gives index 0, draw 3
// gives index 1. In {0, 5, 0} the first total is 0, which draw 0 does not stay below, so an
// element of zero weight is passed over.
TEST(RandomExtensionsTest, WeightedElementPicksTheFirstRunningTotalAboveTheDraw) {
  struct Case {
    std::vector<int> weights;
    int draw;
    int expectedIndex;
  } cases[] = {
      {{0, 5, 0}, 0, 1}, {{0, 5, 0}, 4, 1}, {{3, 1}, 2, 0}, {{3, 1}, 3, 1}, {{1, 1, 1}, 1, 1},
  };
  for (const auto& c : cases) {
    ScriptedRandom r;
    r.bounded = {c.draw};
    std::vector<int> indexes;
    // The elements are their own positions, so the weight function can look up the table.
    for (int i = 0; i < static_cast<int>(c.weights.size()); ++i) indexes.push_back(i);
    auto weight = [&](int i) { return c.weights[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(RandomExtensions::ElementIndex(r, indexes, weight), c.expectedIndex) << "draw " << c.draw;
    int sum = 0;
    for (int w : c.weights) sum += w;
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Next(" + std::to_string(sum) + ")"}));
  }
}

// A sum of zero or less leaves nothing to choose: Element gives the default value, and the index
// and range forms give -1.
TEST(RandomExtensionsTest, WeightedChoiceOfNothingDrawsNothing) {
  ScriptedRandom r;
  std::vector<std::string> groups{"a", "b"};
  EXPECT_EQ(RandomExtensions::Element(r, groups, [](const std::string&) { return 0; }), "");
  EXPECT_EQ(RandomExtensions::ElementIndex(r, std::vector<std::string>{}, [](const std::string&) { return 1; }), -1);
  EXPECT_EQ(RandomExtensions::Range(r, 5, 5, [](int) { return 1; }), -1);
  EXPECT_EQ(RandomExtensions::Range(r, 2, 5, [](int) { return -1; }), -1);
  EXPECT_TRUE(r.calls.empty());
}

TEST(RandomExtensionsTest, NegativeWeightsLowerTheSumAndTheRunningTotals) {
  ScriptedRandom r;
  // The sum is 1, so the draw is Next(1); the running totals are -3, 1, -4, 1.
  r.bounded = {0};
  std::vector<int> weights{-3, 4, -5, 5};
  // Draw 0 is not below -3 but is below 1, so the second element wins.
  EXPECT_EQ(RandomExtensions::ElementIndex(r, weights, [](int w) { return w; }), 1);
}

TEST(RandomExtensionsTest, WeightedSumsBeyondTheIntRangeAreAnError) {
  ScriptedRandom r;
  // The sum is 4000000000, above the int maximum of 2147483647; it must be reported rather than
  // wrap round.
  std::vector<int> weights{2000000000, 2000000000};
  EXPECT_THROW(RandomExtensions::ElementIndex(r, weights, [](int w) { return w; }), OverflowError);
}

TEST(RandomExtensionsTest, WeightedIntegerRange) {
  ScriptedRandom r;
  r.bounded = {0, 1, 2};
  // The upper bound is exclusive: 2..5 holds three values of equal weight, so draws 0, 1 and 2 map
  // to 2, 3 and 4.
  for (int expected : {2, 3, 4}) EXPECT_EQ(RandomExtensions::Range(r, 2, 5, [](int) { return 1; }), expected);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Next(3)", "Next(3)", "Next(3)"}));
}

TEST(RandomExtensionsTest, SimpleDraws) {
  ScriptedRandom r;
  r.next = {17};
  // The unbounded draw is reduced by remainder: 17 % 5 = 2.
  EXPECT_EQ(RandomExtensions::Next(r, 5), 2);
  EXPECT_THROW(RandomExtensions::Next(r, 0), ArgumentError);
  // These are used in order: 0.5 is the lowest draw that counts as true, 0.49999 is false, 0.25
  // gives 2 + 0.25 * 4 = 3, and 0.75 is passed through.
  r.doubles = {0.5, 0.49999, 0.25, 0.75};
  EXPECT_TRUE(RandomExtensions::NextBool(r));
  EXPECT_FALSE(RandomExtensions::NextBool(r));
  EXPECT_FLOAT_EQ(RandomExtensions::Range(r, 2.0f, 6.0f), 3.0f);
  EXPECT_FLOAT_EQ(RandomExtensions::NextFloat(r), 0.75f);
  r.ranged = {4};
  EXPECT_EQ(RandomExtensions::Range(r, 1, 9), 4);
}

TEST(RandomExtensionsTest, EnumerationMembers) {
  ScriptedRandom r;
  r.bounded = {2, 0};
  EXPECT_EQ(RandomExtensions::Enum<Tool>(r), Tool::Battery);
  EXPECT_EQ(RandomExtensions::Enum<Tool>(r, [](Tool t) { return t == Tool::Sickle ? 1 : 0; }), Tool::Sickle);
  // With no weight the result is the zero value, which is not a declared Tool.
  EXPECT_EQ(RandomExtensions::Enum<Tool>(r, [](Tool) { return 0; }), Tool{});
}

TEST(EnumerableRandomTest, RandomElementAndIndexUseTheSharedGenerator) {
  ScopedScriptedRandom random;
  // Draw 1 picks the second line. Draw 3 meets the running totals 3 and 4 of the groups, so it
  // picks index 1.
  random->bounded = {1, 3};
  std::vector<std::string> lines{"hello", "bye"};
  EXPECT_EQ(EnumerableExtensions::RandomElement(lines), "bye");
  std::vector<std::string> groups{"common", "rare"};
  EXPECT_EQ(EnumerableExtensions::RandomIndex(groups, [](const std::string& g) { return g == "rare" ? 1 : 3; }), 1);
  EXPECT_EQ(EnumerableExtensions::RandomElement(groups, [](const std::string&) { return 0; }), "");
}

TEST(EnumerableRandomTest, WeightsThreeToOneGiveThreeTimesTheChance) {
  RandomUtils::SetGenerator(std::make_unique<SystemRandom>(7));
  std::vector<int> items{0, 1};
  int counts[2] = {0, 0};
  for (int i = 0; i < 40000; ++i) ++counts[EnumerableExtensions::RandomIndex(items, [](int x) { return x == 0 ? 3 : 1; })];
  // About 30000 and 10000 hits are expected. The tolerance is several times the normal spread of
  // the ratio, and the fixed seed makes the run repeatable.
  EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.15);
  RandomUtils::SetGenerator(nullptr);
}

}  // namespace
}  // namespace core
