/*
 * Checks the helpers for key-value containers: set or append, take out, look up a key by its
 * value, and show as text. Most cases use OrderedMap, whose enumeration order is visible in the
 * results; one uses std::map to show that the first helper accepts it too.
 */
#include "core/dictionary_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core {
namespace {

TEST(DictionaryExtensionsTest, ModifyOrAddReplacesOrAdds) {
  OrderedMap<std::string, int> states{{"hat", 1}};
  DictionaryExtensions::ModifyOrAdd(states, "hat", 2);
  DictionaryExtensions::ModifyOrAdd(states, "dress", 3);
  EXPECT_EQ(states.at("hat"), 2);
  EXPECT_EQ(states.at("dress"), 3);
  std::map<std::string, std::string> plain;
  DictionaryExtensions::ModifyOrAdd(plain, "k", "v");
  EXPECT_EQ(plain.at("k"), "v");
}

// When the mapped type is a list, or a shared pointer to one, the value is appended to the key's
// list, and a missing key gets a new list.
TEST(DictionaryExtensionsTest, ModifyOrAddOnListsAppends) {
  OrderedMap<std::string, std::vector<int>> lists{{"a", {1}}};
  DictionaryExtensions::ModifyOrAdd(lists, "a", 2);
  DictionaryExtensions::ModifyOrAdd(lists, "b", 5);
  EXPECT_EQ(lists.at("a"), (std::vector<int>{1, 2}));
  EXPECT_EQ(lists.at("b"), (std::vector<int>{5}));
  OrderedMap<std::string, std::shared_ptr<std::vector<int>>> shared;
  // The key is present but its pointer is null; it is treated like a missing key and ends up with
  // the new list {1}.
  shared["absent"] = nullptr;
  auto existing = std::make_shared<std::vector<int>>(std::vector<int>{7});
  shared["kept"] = existing;
  DictionaryExtensions::ModifyOrAdd(shared, "absent", 1);
  DictionaryExtensions::ModifyOrAdd(shared, "kept", 8);
  DictionaryExtensions::ModifyOrAdd(shared, "new", 9);
  EXPECT_EQ(*shared.at("absent"), (std::vector<int>{1}));
  EXPECT_EQ(shared.at("kept"), existing) << "the existing list is appended to, not replaced";
  EXPECT_EQ(*existing, (std::vector<int>{7, 8}));
  EXPECT_EQ(*shared.at("new"), (std::vector<int>{9}));
}

TEST(DictionaryExtensionsTest, FetchTakesTheValueOut) {
  OrderedMap<std::string, int> values{{"a", 1}, {"b", 2}};
  EXPECT_EQ(DictionaryExtensions::Fetch(values, "a"), 1);
  EXPECT_FALSE(values.contains("a"));
  // A missing key throws and removes nothing, so "b" is still there and the size stays 1.
  EXPECT_THROW(DictionaryExtensions::Fetch(values, "zz"), KeyNotFoundError);
  EXPECT_EQ(values.size(), 1u);
}

TEST(DictionaryExtensionsTest, GetKeyByValueTakesTheFirstInEnumerationOrder) {
  // Both "z" and "a" hold 1. "z" was inserted first and is the answer; a map sorted by key would
  // give "a".
  OrderedMap<std::string, int> values{{"z", 1}, {"a", 1}, {"m", 2}};
  EXPECT_EQ(DictionaryExtensions::GetKeyByValue(values, 1), "z");
  EXPECT_EQ(DictionaryExtensions::GetKeyByValue(values, 2), "m");
  try {
    DictionaryExtensions::GetKeyByValue(values, 3);
    FAIL() << "expected an error";
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Just kidding, value is not found: 3");
  }
}

TEST(DictionaryExtensionsTest, ShowAsString) {
  OrderedMap<std::string, int> values{{"a", 1}, {"b", 2}};
  EXPECT_EQ(DictionaryExtensions::ShowAsString(values), "[('a', '1'), ('b', '2')]");
  EXPECT_EQ(DictionaryExtensions::ShowAsString(OrderedMap<std::string, int>{}), "[]");
  OrderedMap<std::string, std::vector<int>> lists{{"a", {1, 2}}};
  // A list value is shown in its own bracketed form, without spaces, inside the quotes.
  EXPECT_EQ(DictionaryExtensions::ShowAsString(lists), "[('a', '[1,2]')]");
}

}  // namespace
}  // namespace core
