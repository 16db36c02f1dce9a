/*
 * Checks a helper that runs one list of event and handler pairs either to subscribe or to
 * unsubscribe. Listen is called with true and later with false on the same events, and a counter
 * shows which of them still reach it. Events owned by an object are passed through a reference to
 * that object, so a destroyed or empty one can be skipped.
 */
#include "engine/event_wiring.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/event.h"

namespace engine {
namespace {

struct Clicker : Object {
  Event<> clicked;
};

struct Counter {
  int calls = 0;
  void OnClick() { ++calls; }
};

// A Listen(bool) in the shape the components use: one list, both directions.
void Listen(bool subscribe, Event<>& direct, const Ref<Clicker>& button, Counter& counter) {
  const EventWiring wire(subscribe);
  // The delegate is built anew on each call, and removal still finds it because method delegates
  // compare by target and method. A lambda here would never match the one subscribed earlier.
  wire(direct, MakeDelegate(&counter, &Counter::OnClick));
  // The event is given as a member pointer, so it is reached only after the reference has been
  // checked.
  wire(button, &Clicker::clicked, MakeDelegate(&counter, &Counter::OnClick));
}

TEST(EventWiringTest, TheSameListSubscribesThenRemovesEveryHandler) {
  Event<> direct;
  auto clicker = std::make_shared<Clicker>();
  Counter counter;
  Listen(true, direct, Ref<Clicker>(clicker), counter);
  direct.Raise();
  clicker->clicked.Raise();
  EXPECT_EQ(counter.calls, 2);

  Listen(false, direct, Ref<Clicker>(clicker), counter);
  direct.Raise();
  clicker->clicked.Raise();
  // Still 2 from the first round, one call per event: neither raise reached the counter again.
  EXPECT_EQ(counter.calls, 2);
  EXPECT_TRUE(direct.Handlers().empty());
  EXPECT_TRUE(clicker->clicked.Handlers().empty());
}

TEST(EventWiringTest, AComponentThatIsGoneOrUnassignedIsSkipped) {
  Event<> direct;
  auto clicker = std::make_shared<Clicker>();
  Ref<Clicker> ref(clicker);
  // The object is still in memory but already marked as going, and that alone makes the wiring
  // skip it.
  ObjectLifetime::MarkPendingDestroy(*clicker);
  Counter counter;
  Listen(true, direct, ref, counter);
  Listen(true, direct, Ref<Clicker>(), counter);
  EXPECT_TRUE(clicker->clicked.Handlers().empty());
  // The direct event is not behind a reference, so both Listen calls subscribe to it, and the same
  // handler is kept twice.
  EXPECT_EQ(direct.Handlers().size(), 2u);
}

}  // namespace
}  // namespace engine
