/*
 * Checks that a one-shot source passes on a single outcome (a value, an error or a bare
 * completion) and then ends. Recorded callbacks append lines to the fixture's log, so comparing
 * that log with an expected list proves both the content and the order of delivery. The first test
 * settles each outcome before and after subscribing. The second covers disposal, replacement by a
 * newer subscriber, and disposal from inside the value callback.
 */
#include "engine/reactive/single.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct SingleTest : ::testing::Test {
  Lines log;
  // The callbacks capture this and copy the name, so they write to the fixture's log and must not
  // run after the fixture is gone.
  Observer<int> Recording(const std::string& name) {
    return {[this, name](int v) { log.push_back(name + " next " + std::to_string(v)); },
            [this, name](std::exception_ptr e) {
              try {
                // An exception_ptr can't be inspected directly; rethrowing it is how the message
                // is reached.
                std::rethrow_exception(e);
              } catch (const std::exception& x) {
                log.push_back(name + " error " + x.what());
              }
            },
            [this, name] { log.push_back(name + " completed"); }};
  }
};

// Completion follows a value and an error alike, so both of those cases expect two lines and the
// bare completion one.
TEST_F(SingleTest, OneOutcomeAtMostOnce) {
  struct Case {
    std::string name;
    std::function<void(Single<int>&)> settle;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"value", [](Single<int>& s) { s.SetResult(7); }, {"s next 7", "s completed"}},
      {"error", [](Single<int>& s) { s.SetError(std::make_exception_ptr(std::runtime_error("declined"))); },
       {"s error declined", "s completed"}},
      {"nothing", [](Single<int>& s) { s.SetCompleted(); }, {"s completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settling before anyone subscribes must store the outcome, so both orders have to yield the
    // same log.
    for (bool subscribeFirst : {true, false}) {
      log.clear();
      LogCapture capture;
      Single<int> single;
      Subscription subscription;
      if (subscribeFirst) subscription = single.Subscribe(Recording("s"));
      c.settle(single);
      if (!subscribeFirst) subscription = single.Subscribe(Recording("s"));
      // Both calls come after the outcome is set, and each logs one warning, hence the count of 2
      // below.
      single.SetResult(1);
      single.SetCompleted();
      EXPECT_EQ(log, c.expected);
      EXPECT_TRUE(single.IsDelivered());
      EXPECT_TRUE(subscription.IsDisposed()) << "the subscription ends with the outcome";
      EXPECT_EQ(capture.Count(LogLevel::Warning), 2u) << "later outcomes are refused";
      single.Subscribe(Recording("late"));
      EXPECT_EQ(log, c.expected) << "delivered once only";
    }
  }
}

TEST_F(SingleTest, DisposingOrReplacingTheSubscriberStopsDelivery) {
  Single<int> disposed;
  Subscription subscription = disposed.Subscribe(Recording("gone"));
  EXPECT_FALSE(disposed.IsDisposed());
  subscription.Dispose();
  EXPECT_TRUE(disposed.IsDisposed()) << "the producer may skip the work";
  disposed.SetResult(1);
  EXPECT_TRUE(log.empty());

  Single<int> replaced;
  Subscription old = replaced.Subscribe(Recording("old"));
  // The returned handle is dropped at once, yet "new" still receives the value: only an explicit
  // Dispose or a replacement ends it.
  replaced.Subscribe(Recording("new"));
  EXPECT_TRUE(old.IsDisposed());
  // Disposing the replaced handle again must not detach the newer subscriber.
  old.Dispose();
  replaced.SetResult(2);
  EXPECT_EQ(log, (Lines{"new next 2", "new completed"}));

  log.clear();
  Single<int> stopping;
  // Declared before the subscription is made because the value callback captures it by reference
  // and disposes it during delivery.
  Subscription self;
  self = stopping.Subscribe([&](int v) {
    log.push_back("value " + std::to_string(v));
    self.Dispose();
  }, nullptr, [&] { log.push_back("completed"); });
  stopping.SetResult(3);
  EXPECT_EQ(log, Lines{"value 3"}) << "disposed in its value callback: no completion";
}

}  // namespace
}  // namespace engine::testing
