/*
 * Covers filling, stable sorting and shuffling through both the array and the list helpers. The
 * shuffles draw from the one generator that RandomUtils holds, so the tests replace it, with
 * scripted draws where the exact swaps matter and with a seeded generator where the spread of
 * results does.
 */
#include "core/array_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/list_extensions.h"
#include "core/scripted_random.h"

namespace core {
namespace {

using testing::ScopedScriptedRandom;

TEST(ArrayExtensionsTest, FillForms) {
  std::array<int, 3> values{};
  ArrayExtensions::Fill(values, 7);
  EXPECT_EQ(values, (std::array<int, 3>{7, 7, 7}));
  int next = 0;
  ArrayExtensions::Fill(values, [&] { return ++next; });
  EXPECT_EQ(values, (std::array<int, 3>{1, 2, 3}));
  std::vector<int> list(4);
  ListExtensions::Fill(list, [](int i) { return i * i; });
  EXPECT_EQ(list, (std::vector<int>{0, 1, 4, 9}));
}

TEST(ArrayExtensionsTest, StableSortKeepsEqualElementsInOrder) {
  std::vector<std::pair<char, int>> items{{'b', 1}, {'a', 0}, {'b', 2}, {'a', 3}};
  // The comparator is three-way: negative, zero or positive. It looks at the letter alone, so the
  // numbers reveal whether ties were reordered.
  ArrayExtensions::StableSort(items, [](const auto& x, const auto& y) { return x.first - y.first; });
  EXPECT_EQ(items, (std::vector<std::pair<char, int>>{{'a', 0}, {'a', 3}, {'b', 1}, {'b', 2}}));
}

TEST(ArrayExtensionsTest, ShuffleIsFisherYatesOverTheSharedGenerator) {
  ScopedScriptedRandom random;
  random->ranged = {0, 0, 0};
  std::vector<int> items{1, 2, 3, 4};
  ArrayExtensions::Shuffle(items);
  // Each position from the end swaps with a draw from the positions up to it.
  EXPECT_EQ(random->calls, (std::vector<std::string>{"Next(0,4)", "Next(0,3)", "Next(0,2)"}));
  // With every draw 0, the order 1234 becomes 4231, then 3241, then 2341.
  EXPECT_EQ(items, (std::vector<int>{2, 3, 4, 1}));
}

TEST(ArrayExtensionsTest, ShuffleGivesEveryOrderEqually) {
  RandomUtils::SetGenerator(std::make_unique<SystemRandom>(11));
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> items{1, 2, 3};
    ListExtensions::Shuffle(items);
    ++seen[items];
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over six orders average 1000 each; the standard deviation is about 29, so 120
  // allows roughly four of them.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 120);
  RandomUtils::SetGenerator(nullptr);
}

TEST(ArrayExtensionsTest, StretchShuffleStaysInsideItsClampedBounds) {
  ScopedScriptedRandom random;
  random->rangedFallback = [](int min, int max) {
    EXPECT_GE(min, 2);
    EXPECT_LE(max, 5);
    return min;
  };
  std::vector<int> items{0, 1, 2, 3, 4};
  ArrayExtensions::Shuffle(items, 2, 100);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 1);
  std::vector<int> tail(items.begin() + 2, items.end());
  std::sort(tail.begin(), tail.end());
  EXPECT_EQ(tail, (std::vector<int>{2, 3, 4}));
  // The end 100 is clamped to the size 5, leaving three elements, which need two draws.
  EXPECT_EQ(random->calls.size(), 2u);
  std::vector<int> empty;
  ListExtensions::Shuffle(empty, 3, 5);
  ArrayExtensions::Shuffle(items, 4, 2);
  EXPECT_EQ(random->calls.size(), 2u) << "an empty stretch draws nothing";
}

}  // namespace
}  // namespace core
