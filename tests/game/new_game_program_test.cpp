// A new game through the real program: after a short stepped run on an empty data folder, the stored game state
// holds a state for every shop, booth and showcase discount of the packaged design data, each at its start
// values and due at the shops' daily refresh, and the log names no trouble of the shop models.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "app/state/save_controller.h"
#include "core/date_time.h"
#include "core/enum_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "game/program_process.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 200;
constexpr double kFixedDt = 0.0333;

// The packaged design data the program read, loaded the way it loads it.
struct DesignData {
  DesignData() {
    shopSlots = DefinitionAsset::Load<shops::ShopSlotsDB>("Definitions/ShopSlotsDB");
    shopsDb = DefinitionAsset::Load<shops::ShopsDB>("Definitions/ShopsDB");
    upgrades = DefinitionAsset::Load<UpgradeDB>("Definitions/UpgradeDB");
    settings = DefinitionAsset::Load<ProjectSettingsDB>("Definitions/ProjectSettingsDB");
  }

  engine::ScopedResourceRoot root{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<shops::ShopSlotsDB> shopSlots;
  std::shared_ptr<shops::ShopsDB> shopsDb;
  std::shared_ptr<UpgradeDB> upgrades;
  std::shared_ptr<ProjectSettingsDB> settings;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A warning or error line of the shops' models, databases, prices and deals, or of a trade model that could
// not be resolved: each of them names its shop, booth, showcase, discount, ware, price or investment.
bool IsShopTrouble(const std::string& line) {
  if (!line.starts_with("[W] ") && !line.starts_with("[E] ")) return false;
  const std::string text = Lower(line);
  for (const char* word : {"shop", "showcase", "discount", "trade", "ware", "price", "invest", "booth"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

TEST(NewGameProgramTest, ANewGameStoresEveryShopBoothAndDiscountAtItsStart) {
  const DesignData design;
  ASSERT_TRUE(design.shopSlots && design.shopsDb && design.upgrades && design.settings);
  const auto toolSlots = design.shopSlots->GetSlotIDsByType(shops::ShopSlotType::Tool);
  const auto decorSlots = design.shopSlots->GetSlotIDsByType(shops::ShopSlotType::Decor);
  const auto& shopDefinitions = design.shopsDb->ShopUpgradeDefinitions();
  ASSERT_FALSE(toolSlots.empty());
  ASSERT_FALSE(decorSlots.empty());
  ASSERT_FALSE(shopDefinitions.empty());
  ASSERT_FALSE(design.upgrades->DiscountUpgrades.empty());

  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  // A stepped run starts its clock at the wall clock's moment and steps it by the frames.
  const core::DateTime before = core::DeviceClock::UtcNow();
  const auto run = testing_support::RunProgram(data, {"--frames", std::to_string(kFrames), "--fixed-dt", "0.0333"});
  const core::DateTime latest =
      core::DeviceClock::UtcNow() + core::TimeSpan::FromSeconds(kFrames * kFixedDt + 1.0);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  for (const auto& line : testing_support::Lines(run.log, "["))
    EXPECT_FALSE(IsShopTrouble(line)) << line;

  engine::Preferences store(data / engine::Preferences::kFileName);
  GameState state;
  std::string error;
  ASSERT_TRUE(JsonUtils::LoadGameState(store.GetString(SaveController::kGameStateKey), state, &error)) << error;

  // The run may cross midnight: the states must all name the one UTC day the program's clock stood on.
  const std::int32_t hour = design.settings->SlotsRefreshHourUtc();
  std::vector<core::DateTime> days = {before.Date()};
  if (latest.Date() != before.Date()) days.push_back(latest.Date());
  ASSERT_FALSE(state.ShopStates.empty());
  const auto today = std::find_if(days.begin(), days.end(), [&](const core::DateTime& day) {
    return state.ShopStates.front()->NextRefreshDateTime == day.AddDays(1).AddHours(hour);
  });
  ASSERT_NE(today, days.end()) << "first shop due " << state.ShopStates.front()->NextRefreshDateTime.ToIsoString()
                               << ", run from " << before.ToIsoString() << " to " << latest.ToIsoString();
  const core::DateTime midnight = *today;
  const core::DateTime refresh = midnight.AddDays(1).AddHours(hour);

  ASSERT_EQ(state.ShopStates.size(), shopDefinitions.size());
  for (std::size_t i = 0; i < shopDefinitions.size(); ++i) {
    const auto& shop = *state.ShopStates[i];
    SCOPED_TRACE(core::EnumToString(shopDefinitions[i].ShopID()));
    EXPECT_EQ(shop.ID, shopDefinitions[i].ShopID());
    EXPECT_EQ(shop.Level, 0);
    EXPECT_EQ(shop.InvestedTotal, 0);
    EXPECT_EQ(shop.NextRefreshDateTime, refresh) << shop.NextRefreshDateTime.ToIsoString();
    EXPECT_EQ(shop.NextRefreshDateTime.Kind(), core::DateTimeKind::Utc);
  }

  ASSERT_EQ(state.ToolShopSlotStates.size(), toolSlots.size());
  for (std::size_t i = 0; i < toolSlots.size(); ++i) {
    const auto& booth = *state.ToolShopSlotStates[i];
    SCOPED_TRACE("tool slot " + std::to_string(toolSlots[i]));
    EXPECT_EQ(booth.SlotID, toolSlots[i]);
    EXPECT_EQ(booth.RefreshTimestamp, refresh) << booth.RefreshTimestamp.ToIsoString();
    EXPECT_FALSE(booth.SoldOut);
  }

  ASSERT_EQ(state.DecorShopSlotStates.size(), decorSlots.size());
  for (std::size_t i = 0; i < decorSlots.size(); ++i) {
    const auto& booth = *state.DecorShopSlotStates[i];
    SCOPED_TRACE("decor slot " + std::to_string(decorSlots[i]));
    EXPECT_EQ(booth.SlotID, decorSlots[i]);
    EXPECT_EQ(booth.RefreshTimestamp, midnight) << booth.RefreshTimestamp.ToIsoString();
    EXPECT_EQ(booth.RefreshTimestamp.Kind(), core::DateTimeKind::Utc);
    EXPECT_FALSE(booth.SoldOut);
    EXPECT_FALSE(booth.WareID.IsNull());
    EXPECT_EQ(booth.WareID, "");
  }

  const auto& showcases = design.upgrades->DiscountUpgrades;
  ASSERT_EQ(state.DiscountStates.size(), showcases.size());
  for (std::size_t i = 0; i < showcases.size(); ++i) {
    const auto& discount = *state.DiscountStates[i];
    EXPECT_EQ(discount.ID, showcases[i].ID);
    EXPECT_EQ(discount.Level, 0) << showcases[i].ID;
  }
}

}  // namespace
}  // namespace app
