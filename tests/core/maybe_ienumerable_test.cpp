/*
 * Checks helpers that accept a possibly null collection and do nothing, or give a default, when it
 * is null. ForEach runs at once and hands back its source, while Map returns an optional view that
 * does its work only when iterated. The lookups by index and by key fall back to a default value
 * when nothing is found. The dictionary helpers are tested here too, over an OrderedMap.
 */
#include "core/maybe_ienumerable.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/maybe_idictionary.h"
#include "core/ordered_map.h"

namespace core {
namespace {

TEST(MaybeIEnumerableTest, ForEachHandlesEveryElementInOrder) {
  auto items = std::make_shared<std::vector<int>>(std::vector<int>{3, 4});
  std::vector<int> seen;
  // Comparing the shared pointers proves that the same collection comes back, not an equal copy,
  // so calls can be chained.
  EXPECT_EQ(MaybeIEnumerable::ForEach(items, [&](int v) { seen.push_back(v); }), items);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
  std::vector<std::size_t> indexes;
  // A callback with two parameters also receives the position, counted from zero.
  MaybeIEnumerable::ForEach(items, [&](int, std::size_t i) { indexes.push_back(i); });
  EXPECT_EQ(indexes, (std::vector<std::size_t>{0, 1}));
}

TEST(MaybeIEnumerableTest, ForEachOnAbsentOrEmptyCallsNothing) {
  int calls = 0;
  std::shared_ptr<std::vector<int>> absent;
  EXPECT_EQ(MaybeIEnumerable::ForEach(absent, [&](int) { ++calls; }), nullptr);
  auto empty = std::make_shared<std::vector<int>>();
  EXPECT_EQ(MaybeIEnumerable::ForEach(empty, [&](int) { ++calls; }), empty);
  EXPECT_EQ(calls, 0);
}

TEST(MaybeIEnumerableTest, MapIsLazy) {
  auto items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  int calls = 0;
  auto mapped = MaybeIEnumerable::Map(items, [&](int v) {
    ++calls;
    return std::to_string(v * 10);
  });
  ASSERT_TRUE(mapped.has_value());
  EXPECT_EQ(calls, 0);
  // Added after Map but before the loop, so 30 appears only if the view reads its source during
  // iteration. The push may also reallocate the vector, so the view must not hold iterators taken
  // earlier.
  items->push_back(3);
  std::vector<std::string> out;
  for (const auto& s : *mapped) out.push_back(s);
  EXPECT_EQ(out, (std::vector<std::string>{"10", "20", "30"}));
  // A typed null pointer is needed because a bare nullptr would give the template no element type
  // to deduce.
  const std::vector<int>* absent = nullptr;
  EXPECT_FALSE(MaybeIEnumerable::Map(absent, [](int v) { return v; }).has_value());
}

TEST(MaybeIEnumerableTest, ByIndex) {
  std::vector<std::string> list{"a", "b", "c"};
  // A std::list has no random access, so this covers reaching an index by stepping through the
  // elements.
  std::list<std::string> linked(list.begin(), list.end());
  EXPECT_EQ(MaybeIEnumerable::ByIndex(&list, 2), "c");
  EXPECT_EQ(MaybeIEnumerable::ByIndex(&list, 3), "");
  EXPECT_EQ(MaybeIEnumerable::ByIndex(&linked, 1), "b");
  EXPECT_EQ(MaybeIEnumerable::ByIndex(&linked, 5), "");
  // An index past the end yields the default, but a negative one is an error.
  EXPECT_THROW(MaybeIEnumerable::ByIndex(&list, -1), std::out_of_range);
  const std::vector<std::string>* absent = nullptr;
  EXPECT_EQ(MaybeIEnumerable::ByIndex(absent, 0), "");
}

TEST(MaybeIDictionaryTest, ForEachAndByKey) {
  // The keys are given out of alphabetical order so that "ba" shows insertion order rather than
  // sorting.
  auto dictionary = std::make_shared<OrderedMap<std::string, int>>(OrderedMap<std::string, int>{{"b", 2}, {"a", 1}});
  std::string order;
  MaybeIDictionary::ForEach(dictionary, [&](const std::string& k, int) { order += k; });
  EXPECT_EQ(order, "ba");
  EXPECT_EQ(MaybeIDictionary::ByKey(dictionary, "a", 9), 1);
  EXPECT_EQ(MaybeIDictionary::ByKey(dictionary, "z", 9), 9);
  EXPECT_EQ(MaybeIDictionary::ByKeyOrDefault(dictionary, "z"), 0);
  std::shared_ptr<OrderedMap<std::string, int>> absent;
  EXPECT_EQ(MaybeIDictionary::ByKey(absent, "a", 9), 9);
  EXPECT_EQ(MaybeIDictionary::ForEach(absent, [](const std::string&, int) { FAIL(); }), nullptr);
}

}  // namespace
}  // namespace core
