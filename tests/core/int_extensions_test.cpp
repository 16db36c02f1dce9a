/*
 * Checks the counting helpers for int: repeating an action, walking from one number to another in
 * either direction, with a callback or as a lazy sequence, and cutting negatives to zero. The walk
 * includes both ends.
 */
#include "core/int_extensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/errors.h"

namespace core {
namespace {

std::vector<int> CollectValues(const Seq<int>& seq) {
  std::vector<int> out;
  for (int i : seq) out.push_back(i);
  return out;
}

TEST(IntExtensionsTest, TimesRunsNTimes) {
  int count = 0;
  IntExtensions::Times(3, std::function<void()>([&] { ++count; }));
  // A negative count runs the action no times and is not an error, so the count stays at 3.
  IntExtensions::Times(-2, std::function<void()>([&] { ++count; }));
  EXPECT_EQ(count, 3);
  std::vector<int> indexes;
  IntExtensions::Times(3, std::function<void(int)>([&](int i) { indexes.push_back(i); }));
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
  // An empty function is rejected with an error of the helper's own, not with the one
  // std::function throws when called.
  EXPECT_THROW(IntExtensions::Times(1, std::function<void()>()), ArgumentNullError);
  EXPECT_THROW(IntExtensions::To(1, 2, nullptr), ArgumentNullError);
}

TEST(IntExtensionsTest, ToAndEnumerateToCountInBothDirections) {
  struct Case {
    int from, to;
    std::vector<int> values;
  } cases[] = {
      {1, 3, {1, 2, 3}},
      {3, 1, {3, 2, 1}},
      {1, 1, {1}},
      {INT_MAX - 1, INT_MAX, {INT_MAX - 1, INT_MAX}},
      {INT_MIN + 1, INT_MIN, {INT_MIN + 1, INT_MIN}},
  };
  // The two cases that end at INT_MAX and INT_MIN guard the end of the walk: stepping once more
  // before the check would overflow. Each case runs through both forms, which must agree.
  for (const auto& c : cases) {
    std::vector<int> passed;
    IntExtensions::To(c.from, c.to, [&](int i) { passed.push_back(i); });
    EXPECT_EQ(passed, c.values) << c.from << " to " << c.to;
    EXPECT_EQ(CollectValues(IntExtensions::EnumerateTo(c.from, c.to)), c.values) << c.from << " to " << c.to;
  }
}

TEST(IntExtensionsTest, EnumerateToIsLazyAndStartsOverEachTime) {
  auto seq = IntExtensions::EnumerateTo(5, 7);
  auto it = seq.begin();
  EXPECT_EQ(*it, 5);
  ++it;
  EXPECT_EQ(*it, 6);
  // A complete second enumeration runs while the first is paused at 6, to show that they share no
  // position.
  EXPECT_EQ(CollectValues(seq), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(*it, 6) << "an enumeration in progress is independent";
}

TEST(IntExtensionsTest, PositiveOrZero) {
  EXPECT_EQ(IntExtensions::PositiveOrZero(3), 3);
  EXPECT_EQ(IntExtensions::PositiveOrZero(0), 0);
  EXPECT_EQ(IntExtensions::PositiveOrZero(-3), 0);
}

}  // namespace
}  // namespace core
