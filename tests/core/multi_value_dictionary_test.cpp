/*
 * Tests a dictionary that keeps a list of values per key and can take values out while reading
 * them. Values leave in the order they were added, and a key disappears together with its last
 * value. Fetching from a missing key is therefore an error that names the key.
 */
#include "core/multi_value_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(MultiValueDictionaryTest, FetchFirstTakesValuesInOrderThenTheKey) {
  MultiValueDictionary<std::string, int> dictionary;
  dictionary.Add("k", 1);
  dictionary.Add("k", 2);
  EXPECT_EQ(dictionary.FetchFirst("k"), 1);
  EXPECT_EQ(dictionary.at("k"), (std::vector<int>{2}));
  EXPECT_EQ(dictionary.FetchFirst("k"), 2);
  EXPECT_FALSE(dictionary.contains("k"));
  try {
    dictionary.FetchFirst("k");
    FAIL() << "expected an error";
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "The key 'k' was not present");
  }
}

TEST(MultiValueDictionaryTest, FetchAllReturnsTheWholeListAndRemovesTheKey) {
  MultiValueDictionary<std::string, int> dictionary;
  dictionary.Add("a", 1);
  dictionary.Add("b", 5);
  dictionary.Add("a", 3);
  EXPECT_EQ(dictionary.FetchAll("a"), (std::vector<int>{1, 3}));
  EXPECT_FALSE(dictionary.contains("a"));
  // Only the entry for "b" remains; fetching one key leaves the others alone.
  EXPECT_EQ(dictionary.size(), 1u);
  EXPECT_THROW(dictionary.FetchAll("a"), KeyNotFoundError);
}

TEST(MultiValueDictionaryTest, AnEmptyListReachedDirectlyFailsLikeAnIndexError) {
  MultiValueDictionary<std::string, int> dictionary;
  // Indexing creates the key with an empty list, a state that the fetches above do not leave
  // behind. FetchFirst must report it instead of reading a missing first element.
  dictionary["k"];
  EXPECT_THROW(dictionary.FetchFirst("k"), std::out_of_range);
}

}  // namespace
}  // namespace core
