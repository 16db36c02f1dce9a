/*
 * Checks the two Fetch helpers, which lazily yield the matching elements of a vector or a linked
 * list and remove them on the way, so the container changes only as far as the consumer goes.
 */
#include "core/list_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "core/linked_list_extensions.h"

namespace core {
namespace {

TEST(ListExtensionsTest, FetchRemovesMatchesAsTheyAreYielded) {
  std::vector<int> list{1, 2, 2, 3};
  std::vector<int> fetched;
  for (int v : ListExtensions::Fetch(list, [](int x) { return x == 2; })) fetched.push_back(v);
  EXPECT_EQ(fetched, (std::vector<int>{2, 2}));
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST(ListExtensionsTest, FetchLeavesWhatTheConsumerDidNotReach) {
  std::vector<int> list{1, 2, 2, 3};
  auto fetch = ListExtensions::Fetch(list, [](int x) { return x == 2; });
  // The call alone removes nothing; the loop below does.
  EXPECT_EQ(list.size(), 4u) << "nothing happens before enumeration";
  for (int v : fetch) {
    EXPECT_EQ(v, 2);
    break;
  }
  // Leaving after one match removes just that one, so the second 2 stays.
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(ListExtensionsTest, IsEmpty) {
  EXPECT_TRUE(ListExtensions::IsEmpty(std::vector<int>{}));
  EXPECT_FALSE(ListExtensions::IsEmpty(std::vector<int>{0}));
}

TEST(LinkedListExtensionsTest, FetchWalksFromTheFirstNode) {
  std::list<int> list{2, 1, 2, 2, 3};
  std::vector<int> fetched;
  for (int v : LinkedListExtensions::Fetch(list, [](int x) { return x == 2; })) fetched.push_back(v);
  // Matches at the front, in the middle and next to each other are all found, so removing a node
  // does not lose the place in the list.
  EXPECT_EQ(fetched, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(list, (std::list<int>{1, 3}));
  std::list<int> partial{2, 5, 2};
  for (int v : LinkedListExtensions::Fetch(partial, [](int x) { return x == 2; })) {
    EXPECT_EQ(v, 2);
    break;
  }
  // The first 2 is already gone although the loop left while handling it; the last 2 was not
  // reached.
  EXPECT_EQ(partial, (std::list<int>{5, 2}));
}

}  // namespace
}  // namespace core
