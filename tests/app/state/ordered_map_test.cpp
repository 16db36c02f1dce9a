/*
 * Checks that OrderedMap enumerates keys in the order they were first inserted, keeps value
 * addresses stable while other entries come and go, and copies its values.
 */
#include "app/state/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrder) {
  OrderedMap<std::string, int> map;
  map["b"] = 1;
  map["a"] = 2;
  map.insert_or_assign("c", 3);
  map.insert_or_assign("b", 4);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(map.at("b"), 4);
  EXPECT_TRUE(map.erase("b"));
  EXPECT_FALSE(map.erase("b"));
  // Assigning to a present key kept its place; after an erase the key counts as new and goes to
  // the end.
  map["b"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_THROW(map.at("zz"), std::out_of_range);
}

TEST(OrderedMapTest, ValuesKeepTheirAddressWhileOtherEntriesChange) {
  OrderedMap<int, std::string> map;
  std::string& held = map[7];
  held = "kept";
  for (int i = 0; i < 1000; ++i) map[i + 100] = "x";
  // Leaves keys 600 to 1099 beside 7, so 600 is the first survivor.
  for (int i = 0; i < 500; ++i) map.erase(i + 100);
  EXPECT_EQ(&held, &map.at(7));
  EXPECT_EQ(held, "kept");

  OrderedMap<int, std::string> copy = map;
  EXPECT_EQ(copy, map);
  copy[7] = "changed";
  EXPECT_EQ(map.at(7), "kept");
  EXPECT_EQ(copy.find(600)->second, "x");
}

}  // namespace
}  // namespace app
