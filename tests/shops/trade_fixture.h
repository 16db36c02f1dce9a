#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/definitions/definition_asset.h"
#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/showcase_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/items/item_db.h"
#include "app/fake_player_items_model.h"
#include "attic/attic_mediator.h"
#include "attic/attic_model.h"
#include "progress/default_location_upgrades_model.h"
#include "core/date_time.h"
#include "collecting/charge_tools_fixture.h"
#include "progress/empty_season_consumables_model.h"
#include "progress/season_consumables_db.h"
#include "shops/discount_model.h"
#include "shops/fake_seasons.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"
#include "shops/showcase_model.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"

namespace shops::testing {

// A moment written as ISO 8601.
inline core::DateTime At(const char* iso) { return *core::DateTime::ParseIso(iso); }

using Lines = std::vector<std::string>;

// The trade model and the shop models wired as the game wires them, over the packaged design data, a game
// state in memory, the real charge tools with their time manager, recorded alerts and a stepped game clock.
struct TradeFixture : collecting::testing::ChargeToolsFixture, ::testing::Test {
  engine::LogCapture log;
  std::shared_ptr<app::testing::FakePlayerItemsModel> inventory = std::make_shared<app::testing::FakePlayerItemsModel>();
  std::shared_ptr<FakeSeasons> seasons = std::make_shared<FakeSeasons>();

  // editSettings changes the packaged tuning text before it is read.
  explicit TradeFixture(const std::function<void(std::string&)>& editSettings = {})
      : ChargeToolsFixture(false, true) {
    using app::DefinitionAsset;
    std::string settings = *engine::Resources::LoadText("Definitions/ProjectSettingsDB");
    if (editSettings) editSettings(settings);
    container.RegisterInstance(DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance(DefinitionAsset::FromJson<app::ProjectSettingsDB>(settings, "ProjectSettingsDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::UpgradeDB>("Definitions/UpgradeDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::ShowcaseDB>("Definitions/ShowcaseDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::ItemPrefabsDB>("Definitions/ItemPrefabsDB"));
    container.RegisterInstance(DefinitionAsset::Load<ShopsDB>("Definitions/ShopsDB"));
    container.RegisterInstance(DefinitionAsset::Load<ShopSlotsDB>("Definitions/ShopSlotsDB"));
    container.RegisterInstance(DefinitionAsset::Load<progress::SeasonConsumablesDb>("Definitions/SeasonConsumablesDB"));
    container.RegisterInstance<app::IPlayerItemsModel, app::testing::FakePlayerItemsModel>(inventory);
    container.RegisterInstance<progress::ISeasonsManager, FakeSeasons>(seasons);
    container.RegisterSingleton<progress::ISeasonConsumablesModel, progress::EmptySeasonConsumablesModel>();
    container.RegisterInstance(DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::AtticSlotCountDB>("Definitions/AtticSlotCountDB"));
    container.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
    container.RegisterSingletonAs<attic::AtticModel, attic::IAtticModel>();
    container.RegisterSingleton<attic::IAtticMediator, attic::AtticMediator>();
    container.RegisterSingleton<DiscountModel>();
    container.RegisterSingleton<TradeHelper>();
    container.RegisterSingletonAs<TradeModel, ITradeModel>();
    container.RegisterSingleton<ShowcaseModel>();
    StartScenarios();
    AddTimeManager();
    Step(0.1f);
    // What the charge tools tell while they start is their own account.
    log.Clear();
  }

  // The time manager listens to the container's trade model: it goes before the container does.
  ~TradeFixture() override {
    if (engine::Node* node = world.FindNode("TimeManager")) world.DestroyImmediate(*node);
  }

  TradeModel& Trade() { return *container.Resolve<TradeModel>(); }
  TradeHelper& Helper() { return *container.Resolve<TradeHelper>(); }
  app::ILimitedItemCollection& Cards() { return inventory->inventory; }
  std::vector<std::shared_ptr<attic::ICustStorageItem>> Storage() {
    return container.Resolve<attic::IAtticMediator>()->CurrentStorage();
  }
  // Sets the balances directly.
  void Give(std::int32_t soft, std::int32_t hard) {
    State().CurrencyState.CurrencySoft = soft;
    State().CurrencyState.CurrencyHard = hard;
  }
};

// Replaces the first occurrence of `from` in a design text.
inline void Replace(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("Not in the text: " + from);
  text.replace(at, from.size(), to);
}

}  // namespace shops::testing
