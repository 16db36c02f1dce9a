/*
 * Tests a map that enumerates its entries in the order their keys were first inserted. Assigning
 * to an existing key keeps its place, while erasing and adding it again moves it to the end.
 * Copies are independent, and references to values survive changes to other entries.
 */
#include "core/ordered_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace core {
namespace {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrder) {
  OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}};
  map["b"] = 3;
  map["c"] = 4;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(map.at("c"), 4);
  map.erase("c");
  map["c"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"})) << "a key added again goes to the end";
}

TEST(OrderedMapTest, LookupAndCopies) {
  OrderedMap<std::string, int> map{{"a", 1}};
  EXPECT_TRUE(map.contains("a"));
  EXPECT_EQ(map.find("z"), map.end());
  // try_emplace leaves an existing value alone and reports false, so "a" stays 1.
  EXPECT_FALSE(map.try_emplace("a", 9).second);
  EXPECT_EQ(map.at("a"), 1);
  EXPECT_THROW(map.at("z"), KeyNotFoundError);
  OrderedMap<std::string, int> copy = map;
  copy["b"] = 2;
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(Keys(copy), (std::vector<std::string>{"a", "b"}));
  OrderedMap<std::string, int> moved = std::move(copy);
  EXPECT_EQ(moved.at("b"), 2);
  EXPECT_EQ(moved.erase("zz"), 0u);
}

TEST(OrderedMapTest, InsertOrAssignKeepsThePlaceAndEraseReports) {
  OrderedMap<std::string, int> map;
  map["b"] = 1;
  map["a"] = 2;
  map.insert_or_assign("c", 3);
  map.insert_or_assign("b", 4);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(map.at("b"), 4);
  // erase returns the number of entries removed, 0 or 1, which converts to the expected bool.
  EXPECT_TRUE(map.erase("b"));
  EXPECT_FALSE(map.erase("b"));
  map["b"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "b"}));
  // The earlier test expects KeyNotFoundError for the same kind of lookup, so that error must also
  // be catchable as std::out_of_range.
  EXPECT_THROW(map.at("zz"), std::out_of_range);
}

TEST(OrderedMapTest, ValuesKeepTheirAddressWhileOtherEntriesChange) {
  OrderedMap<int, std::string> map;
  std::string& held = map[7];
  held = "kept";
  // Enough insertions to force an ordinary growing container to reallocate, followed by many
  // erasures; the held reference must still point at the value for key 7.
  for (int i = 0; i < 1000; ++i) map[i + 100] = "x";
  for (int i = 0; i < 500; ++i) map.erase(i + 100);
  EXPECT_EQ(&held, &map.at(7));
  EXPECT_EQ(held, "kept");

  OrderedMap<int, std::string> copy = map;
  EXPECT_EQ(copy, map);
  copy[7] = "changed";
  EXPECT_EQ(map.at(7), "kept");
  // Keys 100 to 599 were erased, so 600 is the first survivor. Finding it shows that the copy's
  // lookup works after removals.
  EXPECT_EQ(copy.find(600)->second, "x");
}

}  // namespace
}  // namespace core
