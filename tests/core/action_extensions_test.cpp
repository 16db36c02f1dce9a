/*
 * Checks that dispatching to an event, std::function or delegate calls what it holds with the
 * given arguments and does nothing when it holds nothing, and that combining two callables yields
 * one that runs them in turn. Combining, unlike dispatching, refuses an empty callable on either
 * side.
 */
#include "core/action_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(ActionExtensionsTest, DispatchIsSafeWithoutHandlers) {
  engine::Event<int, std::string> evt;
  ActionExtensions::Dispatch(evt, 1, std::string("x"));
  std::vector<std::string> seen;
  evt += [&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); };
  ActionExtensions::Dispatch(evt, 2, std::string("y"));
  EXPECT_EQ(seen, (std::vector<std::string>{"2y"}));

  std::function<void(int, int, int)> none;
  ActionExtensions::Dispatch(none, 1, 2, 3);
  engine::Delegate<void()> empty;
  ActionExtensions::Dispatch(empty);
  int calls = 0;
  ActionExtensions::Dispatch(engine::Delegate<void()>([&] { ++calls; }));
  ActionExtensions::Dispatch(std::function<void(int)>([&](int n) { calls += n; }), 10);
  // The delegate adds 1 and the function adds its argument 10; the earlier empty ones add nothing.
  EXPECT_EQ(calls, 11);
}

TEST(ActionExtensionsTest, CombineWithRunsBothInOrder) {
  std::string order;
  auto combined = ActionExtensions::CombineWith(std::function<void(char)>([&](char c) { order += c; }),
                                                std::function<void(char)>([&](char c) { order += c + 1; }));
  // The first callable appends 'a' and the second 'a' + 1, so the reverse order would give "ba".
  combined('a');
  EXPECT_EQ(order, "ab");
  EXPECT_THROW(ActionExtensions::CombineWith(std::function<void()>(), std::function<void()>([] {})), ArgumentNullError);
  EXPECT_THROW(ActionExtensions::CombineWith(std::function<void()>([] {}), std::function<void()>()), ArgumentNullError);
}

}  // namespace
}  // namespace core
