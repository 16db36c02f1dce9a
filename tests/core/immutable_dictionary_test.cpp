/*
 * Checks a read-only dictionary view that reads through to the map it was made from, so the owner
 * must outlive it, and the small mutable tuple type ZervTuple.
 */
#include "core/immutable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "core/zerv_tuple.h"

namespace core {
namespace {

TEST(ImmutableDictionaryTest, IsAViewThatShowsTheOwnersChanges) {
  OrderedMap<std::string, int> owner{{"a", 1}};
  ImmutableDictionary<std::string, int> view(owner);
  owner["b"] = 2;
  EXPECT_EQ(view.Count(), 2u);
  EXPECT_EQ(view["b"], 2);
  EXPECT_TRUE(view.ContainsKey("a"));
  int value = 0;
  EXPECT_TRUE(view.TryGetValue("a", value));
  EXPECT_EQ(value, 1);
  // A missing key is reported as false here, while the index operator below throws.
  EXPECT_FALSE(view.TryGetValue("z", value));
  EXPECT_THROW(view["z"], KeyNotFoundError);
  // Keys and values come out in the same order, so equal positions belong together.
  EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(view.Values(), (std::vector<int>{1, 2}));
  int sum = 0;
  for (const auto& [key, v] : view) sum += v;
  EXPECT_EQ(sum, 3);
}

TEST(ZervTupleTest, IsMutableInPlace) {
  auto tuple = ZervTuple<>::New(1, std::string("x"));
  EXPECT_EQ(tuple.First, 1);
  EXPECT_EQ(tuple.Second, "x");
  tuple.Second = "y";
  EXPECT_EQ(tuple.Second, "y");
  auto triple = ZervTuple<>::New(1, 2.5f, 'c');
  EXPECT_EQ(triple.Third, 'c');
  ZervTuple<int, int> empty;
  // A default-made tuple has its numbers set to zero, which makes this sum well defined.
  EXPECT_EQ(empty.First + empty.Second, 0);
}

}  // namespace
}  // namespace core
