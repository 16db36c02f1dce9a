/*
 * Checks a throttler that adds up the time given to Update and passes an event on only once the
 * delay is reached; other events are dropped, not queued.
 */
#include "core/event_throttler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(EventThrottlerTest, DropsEventsUntilTheDelayHasAccumulated) {
  EventThrottler<int> throttler(0.5f);
  std::vector<int> passed;
  throttler.Dispatched += [&](int v) { passed.push_back(v); };
  throttler.HandleEvent(0);
  throttler.Update(0.2f);
  throttler.Update(0.2f);
  // Only 0.4 of the 0.5 has accumulated, so this event is dropped.
  throttler.HandleEvent(1);
  throttler.Update(0.2f);
  // At about 0.6 this one passes and resets the time to zero, which is why the 3 right after it is
  // dropped.
  throttler.HandleEvent(2);
  throttler.HandleEvent(3);
  EXPECT_EQ(passed, (std::vector<int>{2}));
  EXPECT_EQ(throttler.ElapsedTime(), 0.0f);
  EXPECT_EQ(throttler.ThrottleDelay(), 0.5f);
}

TEST(EventThrottlerTest, PassingOnResetsTheTimeEvenWithoutHandlers) {
  EventThrottler<> throttler(0.1f);
  throttler.Update(0.3f);
  throttler.HandleEvent();
  EXPECT_EQ(throttler.ElapsedTime(), 0.0f);
  int calls = 0;
  throttler.Dispatched += [&] { ++calls; };
  // The earlier event used up the time although nobody listened, so this one is dropped.
  throttler.HandleEvent();
  EXPECT_EQ(calls, 0);
}

TEST(EventThrottlerTest, ANonPositiveDelayPassesEverything) {
  EventThrottler<std::string, int> throttler(0);
  std::string seen;
  throttler.Dispatched += [&](const std::string& s, int n) { seen += s + std::to_string(n); };
  throttler.HandleEvent("a", 1);
  throttler.HandleEvent("b", 2);
  EXPECT_EQ(seen, "a1b2");
}

}  // namespace
}  // namespace core
