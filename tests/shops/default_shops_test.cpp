// The shops manager default that stands in until the walk-in shops are registered.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "shops/default_shops_manager.h"

namespace shops {
namespace {

TEST(DefaultShopsManagerTest, EachCallOnlyWarnsWhyNothingHappens) {
  engine::LogCapture log;
  DefaultShopsManager manager;
  manager.EnterShop(ShopID::Garden, true);
  manager.OpenChargeForGemPanel();
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"[ShopsManager] No shops yet; can't enter Garden",
                                      "[ShopsManager] The hard-currency shop is not available yet"}));
}

}  // namespace
}  // namespace shops
