/*
 * Checks how delegates are compared and how an event calls and changes its list of handlers.
 * Removing a handler depends on that comparison, so the identity tests come first and the event
 * tests build on them. The handlers append to a shared list of calls, which shows both who ran and
 * in what order.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener {
  // Not owned: the list must outlive the listener and any delegate made from it.
  std::vector<std::string>* calls;
  void OnA(int v) { calls->push_back("a" + std::to_string(v)); }
  void OnB(int v) { calls->push_back("b" + std::to_string(v)); }
  void OnConst(int v) const { calls->push_back("c" + std::to_string(v)); }
};

// These two do nothing and serve only as distinct addresses to compare.
void FreeHandler(int) {}
void OtherFreeHandler(int) {}

TEST(DelegateTest, IdentityByTargetAndMethod) {
  std::vector<std::string> calls;
  Listener x{&calls}, y{&calls};
  EXPECT_EQ(MakeDelegate(&x, &Listener::OnA), MakeDelegate(&x, &Listener::OnA));
  EXPECT_NE(MakeDelegate(&x, &Listener::OnA), MakeDelegate(&x, &Listener::OnB));
  EXPECT_NE(MakeDelegate(&x, &Listener::OnA), MakeDelegate(&y, &Listener::OnA));
  const Listener& cx = x;
  EXPECT_EQ(MakeDelegate(&cx, &Listener::OnConst), MakeDelegate(&cx, &Listener::OnConst));
  EXPECT_EQ(Delegate<void(int)>(&FreeHandler), Delegate<void(int)>(&FreeHandler));
  EXPECT_NE(Delegate<void(int)>(&FreeHandler), Delegate<void(int)>(&OtherFreeHandler));
}

TEST(DelegateTest, LambdasCompareByConstructionAndCopiesAreEqual) {
  int seen = 0;
  auto f = [&seen](int v) { seen = v; };
  Delegate<void(int)> a(f), b(f);
  Delegate<void(int)> copy = a;
  // Each delegate built from a lambda gets an identity of its own, even from the same lambda
  // object, while copies share it. To unsubscribe a lambda later, keep the delegate or a copy of
  // it.
  EXPECT_NE(a, b);
  EXPECT_EQ(a, copy);
  EXPECT_FALSE(Delegate<void(int)>());
  EXPECT_TRUE(a);
  a(3);
  EXPECT_EQ(seen, 3);
}

TEST(EventTest, RaisesInOrderOverSnapshotAndRemovesLastDuplicate) {
  std::vector<std::string> calls;
  Listener x{&calls};
  Event<int> ev;
  ev.Raise(0);  // no subscribers is fine
  EXPECT_TRUE(ev.Handlers().empty());
  auto a = MakeDelegate(&x, &Listener::OnA);
  auto b = MakeDelegate(&x, &Listener::OnB);
  ev += a;
  ev += b;
  ev += a;
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  calls.clear();
  // The list goes from a, b, a to a, b. Removing the first match instead would leave b, a.
  ev -= a;  // the last `a` goes, the first stays before `b`
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
  EXPECT_EQ(ev.Handlers(), (std::vector<Event<int>::Handler>{a, b}));
}

TEST(EventTest, HandlersChangingTheListDuringRaiseSeeTheSnapshot) {
  std::vector<std::string> calls;
  Event<int> ev;
  Delegate<void(int)> late = [&](int v) { calls.push_back("late" + std::to_string(v)); };
  Delegate<void(int)> second = [&](int v) { calls.push_back("second" + std::to_string(v)); };
  // Declared empty and assigned afterwards, so the lambda can refer to its own delegate. It must
  // be assigned before it is subscribed: the event's copy then shares its identity, and `ev -=
  // self` finds it.
  Delegate<void(int)> self;
  self = [&](int v) {
    calls.push_back("self" + std::to_string(v));
    ev -= self;    // unsubscribes itself
    ev -= second;  // removed, but still runs in this raise
    ev += late;    // added, waits for the next raise
  };
  ev += self;
  ev += second;
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "second1"}));
  calls.clear();
  // Only `late` is left by now, added once by the single run of `self`.
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

}  // namespace
}  // namespace engine
