/*
 * Counts runs of the dispose callback to show that copies share one subscription, that it is
 * disposed only once, and that a scoped owner disposes on replacement and on leaving its scope,
 * while a plain handle does not.
 */
#include "engine/reactive/subscription.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(SubscriptionTest, DisposesOnceAndScopedOnesWhenTheyGo) {
  int disposals = 0;
  Subscription subscription([&] { ++disposals; });
  Subscription copy = subscription;
  EXPECT_FALSE(copy.IsDisposed());
  copy.Dispose();
  subscription.Dispose();
  EXPECT_TRUE(subscription.IsDisposed());
  EXPECT_EQ(disposals, 1);
  // A handle made without a callback counts as already disposed.
  EXPECT_TRUE(Subscription().IsDisposed());

  {
    ScopedSubscription scoped(Subscription([&] { ++disposals; }));
    ScopedSubscription moved = std::move(scoped);
    EXPECT_EQ(disposals, 1) << "moving hands it over";
    // The assignment runs the old callback (1 + 1 = 2); leaving the block runs the new one (2 + 10
    // = 12).
    moved = Subscription([&] { disposals += 10; });
    EXPECT_EQ(disposals, 2) << "a new one ends the old one";
  }
  EXPECT_EQ(disposals, 12);

  // Dropping a plain handle leaves the subscription running.
  { Subscription dropped([&] { ++disposals; }); }
  EXPECT_EQ(disposals, 12);
}

}  // namespace
}  // namespace engine::testing
