/*
 * Tests of the timer that calls a callback once, after a delay in seconds. Invoke stores a
 * deadline, Cancel removes it, and Update calls the callbacks whose deadline is strictly earlier
 * than now, in the order they were scheduled. A callback is known by its list of handlers, so
 * invoking an equal one replaces the pending deadline. Time comes from a stepped clock, so nothing
 * fires until a test moves it and calls Update.
 */
#include "app/time/runtime_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "time_fixture.h"

namespace app {
namespace {

using Calls = std::vector<std::string>;

class RuntimeTimerTest : public ::testing::Test {
 protected:
  RuntimeTimerTest() { timer.CurrentTimeProvider = clock; }

  // A callback of its own that records its name.
  struct Recorder {
    std::string name;
    Calls* calls;
    void Fire() { calls->push_back(name); }
    // The delegate is bound to this object's address, so a Recorder must stay in place while its
    // callback is pending. Separate calls give equal callbacks, which lets Invoke and Cancel find
    // the same timer again.
    TimerCallback Callback() { return engine::MakeDelegate(this, &Recorder::Fire); }
  };
  Recorder Make(std::string name) { return Recorder{std::move(name), &calls}; }

  // Moves the clock in one jump and updates once, so callbacks that fell due at different moments
  // fire in the same pass.
  void Step(std::int64_t ms) {
    clock->AdvanceMilliseconds(ms);
    timer.Update();
  }

  std::shared_ptr<testing::SteppedClock> clock =
      std::make_shared<testing::SteppedClock>(testing::Utc(2024, 5, 1, 10, 0, 0));
  RuntimeTimer timer;
  Calls calls;
};

TEST_F(RuntimeTimerTest, AReinvokedCallbackFiresOnceAtItsNewDeadline) {
  Recorder a = Make("a");
  timer.Invoke(a.Callback(), 5);
  timer.Invoke(a.Callback(), 10);
  Step(9'999);
  EXPECT_TRUE(calls.empty()) << "the first deadline was replaced";
  // Now 10,001 ms after the start, 1 ms past the replaced deadline.
  Step(2);
  EXPECT_EQ(calls, Calls{"a"});
  Step(60'000);
  EXPECT_EQ(calls, Calls{"a"}) << "a fired callback is no longer pending";
}

// Equal is not yet due: a delay of 0 does not fire in an Update at the same moment, and a delay of
// 1 s needs 1,001 ms.
TEST_F(RuntimeTimerTest, ADeadlineEqualToNowWaitsForALaterUpdate) {
  Recorder a = Make("a"), b = Make("b");
  timer.Invoke(a.Callback(), 0);
  timer.Update();
  EXPECT_TRUE(calls.empty());
  timer.Invoke(b.Callback(), 1);
  Step(1'000);
  EXPECT_EQ(calls, Calls{"a"}) << "b's deadline is now: not strictly earlier";
  Step(1);
  EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(RuntimeTimerTest, CancelRemovesOnlyThatCallbackAndIgnoresOnesNotPending) {
  Recorder a = Make("a"), b = Make("b"), c = Make("c");
  // Cancelling a callback that was never scheduled does nothing, and neither does cancelling one
  // twice.
  timer.Cancel(c.Callback());
  timer.Invoke(a.Callback(), 1);
  timer.Invoke(b.Callback(), 1);
  timer.Cancel(a.Callback());
  timer.Cancel(a.Callback());
  Step(5'000);
  EXPECT_EQ(calls, Calls{"b"});
}

TEST_F(RuntimeTimerTest, DueCallbacksFireInSchedulingOrderAndAReplacedDeadlineKeepsItsPlace) {
  Recorder a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
  timer.Invoke(a.Callback(), 3);
  timer.Invoke(b.Callback(), 1);
  timer.Invoke(c.Callback(), 2);
  timer.Invoke(a.Callback(), 0.5f);  // keeps its first place
  timer.Invoke(d.Callback(), 60);
  timer.Cancel(b.Callback());
  // Cancelling gave up the old place, so b now comes after c although its deadline is the earliest
  // of all.
  timer.Invoke(b.Callback(), 0);  // scheduled anew: last
  Step(5'000);
  EXPECT_EQ(calls, (Calls{"a", "c", "b"})) << "the order of scheduling, not of the deadlines";
}

// Update first collects what is due and then calls it, removing each entry just before its call.
// What a callback cancels or schedules therefore does not change the list of the running pass.
TEST_F(RuntimeTimerTest, CallbacksThatCancelOrScheduleDuringThePass) {
  Recorder later = Make("later"), fresh = Make("fresh");
  engine::Delegate<void()> canceller, rescheduler, itself;
  canceller = [&] {
    calls.push_back("canceller");
    timer.Cancel(later.Callback());  // collected already: still called in this pass
  };
  bool first = true;
  rescheduler = [&] {
    calls.push_back("rescheduler");
    // The second run stops here, otherwise the callback would schedule itself again in each pass.
    if (!std::exchange(first, false)) return;
    timer.Invoke(later.Callback(), 100);  // this new deadline is dropped when `later` fires now
    timer.Invoke(fresh.Callback(), -10);  // scheduled during the pass: waits for the next Update
    timer.Invoke(itself, -10);            // itself again (a copy is the same timer): the same
  };
  // Filled in before the pass starts, because the lambda reads this variable by reference when it
  // runs.
  itself = rescheduler;
  timer.Invoke(canceller, 1);
  timer.Invoke(rescheduler, 1);
  timer.Invoke(later.Callback(), 1);
  Step(2'000);
  EXPECT_EQ(calls, (Calls{"canceller", "rescheduler", "later"}));

  calls.clear();
  // The clock has not moved. Delays of -10 s put both deadlines in the past, so they are due in
  // this Update.
  timer.Update();
  EXPECT_EQ(calls, (Calls{"fresh", "rescheduler"}));
  calls.clear();
  // 200 s goes well past the 100 s deadline set for later during the first pass.
  Step(200'000);
  EXPECT_TRUE(calls.empty()) << "`later`'s new deadline went when it fired";
}

TEST_F(RuntimeTimerTest, AThrowingCallbackEndsThePassAndTheRestFireNextUpdate) {
  Recorder a = Make("a"), c = Make("c");
  int throws = 0;
  engine::Delegate<void()> failing = [&] {
    ++throws;
    throw std::runtime_error("boom");
  };
  timer.Invoke(a.Callback(), 1);
  timer.Invoke(failing, 1);
  timer.Invoke(c.Callback(), 1);
  // The clock moves without Step, so that the Update that throws is the one inside EXPECT_THROW.
  clock->AdvanceMilliseconds(2'000);
  EXPECT_THROW(timer.Update(), std::runtime_error);
  EXPECT_EQ(calls, Calls{"a"});
  // The clock stands still here: c was still pending from the broken pass and fires now.
  timer.Update();
  EXPECT_EQ(calls, (Calls{"a", "c"}));
  EXPECT_EQ(throws, 1) << "the failing callback was removed before it was called";
}

TEST_F(RuntimeTimerTest, CallbacksAreTheSameTimerWhenTheyCallTheSameHandlersInTheSameOrder) {
  Recorder a = Make("a"), b = Make("b");
  Recorder otherA = Make("a");  // the same method on another object
  auto pair = [&](Recorder& x, Recorder& y) {
    return TimerCallback({engine::MakeDelegate(&x, &Recorder::Fire), engine::MakeDelegate(&y, &Recorder::Fire)});
  };
  timer.Invoke(a.Callback(), 1);
  timer.Invoke(otherA.Callback(), 1);
  timer.Invoke(pair(a, b), 1);
  timer.Invoke(pair(a, b), 2);  // replaces the list above
  timer.Invoke(pair(b, a), 1);  // another order: another timer
  // At 1.5 s a, otherA and the pair (b, a) are due, which gives a, a, b, a. The pair (a, b) was
  // moved to 2 s and follows in the next step.
  Step(1'500);
  EXPECT_EQ(calls, (Calls{"a", "a", "b", "a"}));
  calls.clear();
  Step(1'000);
  EXPECT_EQ(calls, (Calls{"a", "b"}));

  engine::Event<> event;
  event += a.Callback().Handlers()[0];
  event += b.Callback().Handlers()[0];
  // A callback made from an event takes the handlers in the order of subscription, so it equals a
  // hand-made list in that order and no other.
  EXPECT_EQ(TimerCallback::Of(event), pair(a, b));
  EXPECT_NE(TimerCallback::Of(event), pair(b, a));
}

TEST_F(RuntimeTimerTest, DelaysRoundToTheMillisecondAndOutOfRangeDelaysThrow) {
  Recorder a = Make("a");
  // As a float, 0.1 is slightly more than a tenth. The delay is rounded to 100 ms, so an Update at
  // 100 ms finds it equal to now and one at 101 ms fires it.
  timer.Invoke(a.Callback(), 0.1f);  // 0.100000001 s
  Step(100);
  EXPECT_TRUE(calls.empty()) << "the deadline is exactly 100 ms later";
  Step(1);
  EXPECT_EQ(calls, Calls{"a"});

  Recorder b = Make("b");
  // NaN, infinity and delays too large in either direction are refused before anything is stored,
  // so b has no deadline afterwards.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f})
    EXPECT_THROW(timer.Invoke(b.Callback(), bad), core::ArgumentError) << bad;
  Step(1'000'000);
  EXPECT_EQ(calls, Calls{"a"}) << "nothing was scheduled";
}

// The clock is injected through a member. While it is unset, both Update and Invoke throw, even
// with nothing pending and with an empty callback.
TEST(RuntimeTimerWiringTest, WithoutAClockTheTimerReportsTheMissingInjection) {
  RuntimeTimer timer;
  EXPECT_THROW(timer.Update(), std::logic_error);
  EXPECT_THROW(timer.Invoke(TimerCallback(), 1), std::logic_error);
}

}  // namespace
}  // namespace app
