/*
 * Checks that Enumerate drives a coroutine to its end, with or without a callback for the yielded
 * values, for both Enumerator and Generator.
 */
#include "core/enumerator_extensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

Enumerator Steps() {
  co_yield nullptr;
  co_yield 5;
  co_yield nullptr;
}

Generator<int> Numbers() {
  co_yield 1;
  co_yield 2;
}

TEST(EnumeratorExtensionsTest, EnumerateDrivesToTheEnd) {
  auto steps = Steps();
  int seen = 0;
  EnumeratorExtensions::Enumerate(steps, [&](const YieldValue&) { ++seen; });
  // Null steps reach the callback too, so all three yields are counted.
  EXPECT_EQ(seen, 3);
  // The passed object itself has been advanced, so nothing is left to step through.
  EXPECT_FALSE(steps.MoveNext());
  auto quiet = Steps();
  EnumeratorExtensions::Enumerate(quiet);
  EXPECT_FALSE(quiet.MoveNext());
  auto numbers = Numbers();
  std::vector<int> values;
  EnumeratorExtensions::Enumerate<int>(numbers, [&](int& v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace core
