// The shop defaults that stand in until the walk-in shops and their model are registered.

#include <gtest/gtest.h>

#include <memory>

#include "app/fake_save_controller.h"
#include "engine/log.h"
#include "shops/default_shops_manager.h"
#include "shops/default_shops_model.h"

namespace shops {
namespace {

std::shared_ptr<ShopState> Shop(ShopID id, int level) {
  auto state = std::make_shared<ShopState>();
  state->ID = id;
  state->Level = level;
  return state;
}

TEST(DefaultShopsModelTest, ReadsTheSavedLevelOfEachShopAndZeroWithoutARecord) {
  auto save = std::make_shared<app::testing::FakeSaveController>();
  save->state.ShopStates = {nullptr, Shop(ShopID::Photo, 2), Shop(ShopID::Main, 3)};
  DefaultShopsModel model;
  model.SaveController = save;
  int raised = 0;
  model.ShopUpgradeComplete() += [&](ShopID) { ++raised; };

  EXPECT_EQ(model.GetShopLevel(ShopID::Main), 3);
  EXPECT_EQ(model.GetShopLevel(ShopID::Photo), 2);
  EXPECT_EQ(model.GetShopLevel(ShopID::Garden), 0);
  EXPECT_EQ(raised, 0);
}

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
