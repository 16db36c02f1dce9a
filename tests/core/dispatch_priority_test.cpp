/*
 * Checks an event whose handlers carry optional priorities. PriorityDispatch runs them in priority
 * order, while Raise keeps the order of subscription; for handlers that return bool, the dispatch
 * also stops at the first true. The later cases cover changes to the list of handlers, both
 * between dispatches and during one.
 */
#include "core/dispatch_priority.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(DispatchPriorityTest, RunsByAscendingPriorityThenSubscriptionOrder) {
  PriorityEvent<void(std::string&)> evt;
  evt.Subscribe(+[](std::string& s) { s += "5 "; }, 5);
  evt.Subscribe(+[](std::string& s) { s += "none "; });
  evt.Subscribe(+[](std::string& s) { s += "-1 "; }, -1);
  evt.Subscribe(+[](std::string& s) { s += "none2 "; });
  std::string order;
  DispatchPriorityExtensions::PriorityDispatch(evt, order);
  // Handlers without a priority run after -1 and before 5, and keep their subscription order among
  // themselves.
  EXPECT_EQ(order, "-1 none none2 5 ");
  std::string plain;
  evt.Raise(plain);
  EXPECT_EQ(plain, "5 none -1 none2 ") << "a plain raise keeps subscription order";
}

TEST(DispatchPriorityTest, ChainedDispatchStopsAtTheFirstHandlerThatHandles) {
  PriorityEvent<bool(int)> evt;
  // With no handlers nothing handles the event, so the result is false.
  EXPECT_FALSE(DispatchPriorityExtensions::PriorityDispatch(evt, 1));
  std::string calls;
  evt.Subscribe([&](int) { calls += "a"; return false; });
  evt.Subscribe([&](int) { calls += "b"; return true; });
  evt.Subscribe([&](int) { calls += "c"; return true; });
  EXPECT_TRUE(DispatchPriorityExtensions::PriorityDispatch(evt, 1));
  EXPECT_EQ(calls, "ab");
  PriorityEvent<bool()> nobody;
  nobody.Subscribe(+[] { return false; });
  EXPECT_FALSE(DispatchPriorityExtensions::PriorityDispatch(nobody));
}

TEST(DispatchPriorityTest, UnsubscribeRemovesTheLastOccurrence) {
  PriorityEvent<void()> evt;
  std::string calls;
  engine::Delegate<void()> a([&] { calls += "a"; });
  engine::Delegate<void()> b([&] { calls += "b"; });
  evt.Subscribe(a, 1);
  evt.Subscribe(b);
  evt.Subscribe(a, -1);
  // "a" is subscribed with priorities 1 and -1. Removing the later one leaves "b" and then "a" at
  // 1, hence "ba"; removing the earlier one would give "ab".
  EXPECT_TRUE(evt.Unsubscribe(a));
  DispatchPriorityExtensions::PriorityDispatch(evt);
  EXPECT_EQ(calls, "ba");
  EXPECT_TRUE(evt.Unsubscribe(a));
  EXPECT_TRUE(evt.Unsubscribe(b));
  EXPECT_FALSE(evt.Unsubscribe(b));
  EXPECT_TRUE(evt.Empty());
  DispatchPriorityExtensions::PriorityDispatch(evt);
}

TEST(DispatchPriorityTest, HandlersAddedDuringADispatchWaitForTheNext) {
  PriorityEvent<void()> evt;
  int late = 0;
  // Each dispatch adds one more handler. The first runs none of them; the second runs the one
  // added by the first, so late becomes 1.
  evt.Subscribe([&] { evt.Subscribe([&] { ++late; }, -5); });
  DispatchPriorityExtensions::PriorityDispatch(evt);
  EXPECT_EQ(late, 0);
  DispatchPriorityExtensions::PriorityDispatch(evt);
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace core
