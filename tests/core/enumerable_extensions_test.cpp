/*
 * Checks the helpers over sequences: lazy append and prepend, sorting, conversion to dictionaries,
 * text form and the combining of bools. The lazy ones are observed through a source that counts
 * its enumerations, and Collect turns their output into vectors for comparison. Several helpers
 * also take a pointer to a container, and a null pointer then gives an empty optional instead of
 * an error.
 */
#include "core/enumerable_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace core {
namespace {

// Enumerates the sequence once from the start, so each call on a lazy sequence reads its source
// again.
template <class S>
std::vector<typename S::value_type> Collect(const S& seq) {
  std::vector<typename S::value_type> out;
  for (const auto& v : seq) out.push_back(v);
  return out;
}

// A sequence that counts how often it is enumerated.
Seq<int> CountedSource(int* reads, std::vector<int> values) {
  // The coroutine reads its captures through the lambda object, so that object must live as long
  // as an enumeration runs. The counter is held by pointer and must outlive the sequence.
  return Seq<int>([reads, values]() -> Generator<int> {
    ++*reads;
    for (int v : values) co_yield v;
  });
}

TEST(EnumerableExtensionsTest, AppendAndPrependAreLazyAndReEnumerable) {
  int reads = 0;
  auto source = CountedSource(&reads, {1, 2});
  auto appended = EnumerableExtensions::Append(source, 3);
  auto prepended = EnumerableExtensions::Prepend(source, 0);
  EXPECT_EQ(reads, 0) << "nothing is read before enumeration";
  EXPECT_EQ(Collect(appended), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Collect(appended), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Collect(prepended), (std::vector<int>{0, 1, 2}));
  // Two passes over appended and one over prepended make three reads; no result is kept between
  // passes.
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(Collect(EnumerableExtensions::Append(std::vector<std::string>{}, "x")), (std::vector<std::string>{"x"}));
}

TEST(EnumerableExtensionsTest, AppendSeesChangesToAnLvalueSource) {
  std::vector<int> source{1};
  auto appended = EnumerableExtensions::Append(source, 9);
  // A named source is held by reference, so the later 2 appears before the appended 9. Such a
  // source must outlive the sequence.
  source.push_back(2);
  EXPECT_EQ(Collect(appended), (std::vector<int>{1, 2, 9}));
}

TEST(EnumerableExtensionsTest, SortReturnsNewLists) {
  std::vector<int> source{3, 1, 2};
  EXPECT_EQ(EnumerableExtensions::Sort(source), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source, (std::vector<int>{3, 1, 2}));
  std::vector<std::string> words{"ccc", "a", "bb"};
  // A callable with one argument gives the sort key, here the length of the word.
  EXPECT_EQ(EnumerableExtensions::Sort(words, [](const std::string& w) { return w.size(); }),
            (std::vector<std::string>{"a", "bb", "ccc"}));
  // A callable with two arguments is a comparison whose sign decides the order, so b - a sorts
  // downwards.
  EXPECT_EQ(EnumerableExtensions::Sort(source, [](int a, int b) { return b - a; }), (std::vector<int>{3, 2, 1}));
  const std::vector<int>* absent = nullptr;
  EXPECT_EQ(EnumerableExtensions::Sort(absent), std::nullopt);
  EXPECT_EQ(EnumerableExtensions::Sort(&source), (std::vector<int>{1, 2, 3}));
  float nan = std::numeric_limits<float>::quiet_NaN();
  auto sorted = EnumerableExtensions::Sort(std::vector<float>{2, nan, 1});
  // NaN is placed before all numbers, which leaves 1 in the second place.
  EXPECT_TRUE(std::isnan(sorted[0]));
  EXPECT_EQ(sorted[1], 1);
}

TEST(EnumerableExtensionsTest, ToDictionaryAndImmutableDictionary) {
  std::vector<ZervTuple<std::string, int>> pairs{{"a", 1}, {"b", 2}};
  auto dictionary = EnumerableExtensions::ToDictionary(pairs);
  EXPECT_EQ(dictionary.at("b"), 2);
  pairs.push_back({"a", 3});
  // The repeated key "a" is an error; the later value does not replace the earlier one.
  EXPECT_THROW(EnumerableExtensions::ToDictionary(pairs), ArgumentError);
  const decltype(pairs)* absent = nullptr;
  EXPECT_EQ(EnumerableExtensions::ToDictionary(absent), std::nullopt);
  std::vector<std::string> words{"one", "three"};
  // The first selector gives the key and the second the value, so "three" maps to 5.
  auto lengths = EnumerableExtensions::ToImmutableDictionary(
      words, [](const std::string& w) { return w; }, [](const std::string& w) { return w.size(); });
  EXPECT_EQ(lengths["three"], 5u);
  // Both words get the key 1, so the second one collides with the first.
  EXPECT_THROW(EnumerableExtensions::ToImmutableDictionary(
                   words, [](const std::string&) { return 1; }, [](const std::string& w) { return w; }),
               ArgumentError);
}

TEST(EnumerableExtensionsTest, ShowAsString) {
  EXPECT_EQ(EnumerableExtensions::ShowAsString(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(EnumerableExtensions::ShowAsString(std::vector<int>{}), "[]");
  // Giving just a separator drops the brackets; opening and closing texts can be passed after it.
  EXPECT_EQ(EnumerableExtensions::ShowAsString(std::vector<int>{1, 2}, " | "), "1 | 2");
  EXPECT_EQ(EnumerableExtensions::ShowAsString(std::vector<bool>{true, false}, ";", "<", ">"), "<True;False>");
  std::vector<std::shared_ptr<std::string>> withAbsent{std::make_shared<std::string>("a"), nullptr,
                                                       std::make_shared<std::string>("b")};
  // A null element becomes an empty text but keeps its separators, so the positions stay visible.
  EXPECT_EQ(EnumerableExtensions::ShowAsString(withAbsent), "[a,,b]");
  const std::vector<int>* absent = nullptr;
  EXPECT_EQ(EnumerableExtensions::ShowAsString(absent), std::nullopt);
}

TEST(EnumerableExtensionsTest, AggregateBools) {
  EXPECT_FALSE(EnumerableExtensions::AggregateBools(std::vector<bool>{false}));
  EXPECT_TRUE(EnumerableExtensions::AggregateBools(std::vector<bool>{true, true}));
  EXPECT_FALSE(EnumerableExtensions::AggregateBools(std::vector<bool>{true, false, true}));
  // An empty sequence has nothing to start from and throws, instead of counting as true.
  EXPECT_THROW(EnumerableExtensions::AggregateBools(std::vector<bool>{}), std::logic_error);
}

}  // namespace
}  // namespace core
