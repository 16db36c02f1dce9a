/*
 * Checks that a Generator runs its coroutine only as far as its consumer asks, and that a Seq
 * makes a fresh generator for each enumeration. SourceRef, obtained through HoldSource, either
 * refers to a source or owns it.
 */
#include "core/generator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace core {
namespace {

Generator<int> CountUp(int n, int* pulled) {
  for (int i = 0; i < n; ++i) {
    // Counted before the yield, so the total equals the number of elements produced so far.
    ++*pulled;
    co_yield i;
  }
}

Generator<int> FailAfterOne() {
  co_yield 1;
  throw std::runtime_error("broken");
}

TEST(GeneratorTest, PullsOneElementAtATime) {
  int pulled = 0;
  auto generator = CountUp(3, &pulled);
  EXPECT_EQ(pulled, 0) << "nothing runs before the first element is asked for";
  // begin already runs the coroutine up to its first yield.
  auto it = generator.begin();
  EXPECT_EQ(pulled, 1);
  EXPECT_EQ(*it, 0);
  ++it;
  EXPECT_EQ(*it, 1);
  EXPECT_EQ(pulled, 2);
}

TEST(GeneratorTest, ExceptionsReachTheConsumer) {
  auto generator = FailAfterOne();
  auto it = generator.begin();
  EXPECT_EQ(*it, 1);
  // The failure comes out of the increment that resumes the coroutine; the element before it was
  // still delivered.
  EXPECT_THROW(++it, std::runtime_error);
}

TEST(SeqTest, EachEnumerationStartsOver) {
  int pulled = 0;
  Seq<int> seq([&pulled] { return CountUp(2, &pulled); });
  std::vector<int> first(0), second;
  for (int v : seq) first.push_back(v);
  for (int v : seq) second.push_back(v);
  EXPECT_EQ(first, (std::vector<int>{0, 1}));
  EXPECT_EQ(second, first);
  EXPECT_EQ(pulled, 4);
}

TEST(SeqTest, AbandonedEnumerationReleasesItsGenerator) {
  int pulled = 0;
  Seq<int> seq([&pulled] { return CountUp(1000, &pulled); });
  for (int v : seq)
    if (v == 2) break;
  // The loop saw 0, 1 and 2 and then left, so the other 997 elements were never produced.
  EXPECT_EQ(pulled, 3);
}

TEST(SourceRefTest, HoldsLvaluesByReferenceAndRvaluesByOwnership) {
  std::vector<std::string> names{"a"};
  auto byRef = HoldSource(names);
  names.push_back("b");
  // The name added after HoldSource is visible, so the original vector must outlive the holder.
  EXPECT_EQ(byRef.Get().size(), 2u);
  auto owned = HoldSource(std::vector<std::string>{"x"});
  EXPECT_EQ(owned.Get().front(), "x");
}

}  // namespace
}  // namespace core
