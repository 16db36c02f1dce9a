// The city's 2D shop through the real program: a save made by a short run is moved to the city with the
// shop's keeper shown, then the packaged input script buys a card from the keeper's showcase and sells it
// back; the stored wallet and inventory show both deals.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/temp_folder.h"
#include "game/program_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(Shop2DProgramTest, TheCityKeeperSellsACardAndBuysItBack) {
  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  const auto first = testing_support::RunProgram(data, {"--frames", "200", "--fixed-dt", "0.0333"});
  ASSERT_EQ(first.exitCode, 0) << first.log;
  {
    // The next run starts in the city (teleport 6), where the keeper of showcase one stands by the start.
    auto state = testing_support::StoredGameState(data);
    ASSERT_EQ(state["CurrencyState"]["CurrencySoft"], 100);
    state["LastVisitedTeleportName"] = 6;
    state["InteractiveObjectsIsVisible"]["NPC_City_NPC2D_1"] = true;
    state["InteractiveObjectsIsActive"]["NPC_City_NPC2D_1"] = true;
    ASSERT_TRUE(testing_support::StoreGameState(data, state));
  }
  const std::string script = std::string(GLIMMER_SOURCE_DIR) + "/tests/shops/shop2d_road.txt";
  const auto road =
      testing_support::RunProgram(data, {"--fixed-dt", "0.0333", "--seed", "1", "--input-script", script});
  ASSERT_EQ(road.exitCode, 0) << road.log;
  EXPECT_NE(road.log.find("Items was bought, start shop update logic!"), std::string::npos);
  EXPECT_NE(road.log.find("Items was sold, start shop update logic!"), std::string::npos);

  const auto state = testing_support::StoredGameState(data);
  // A 1-star card of price 20 at discount 0, sold for ceil(0.5 × 20 × 1.0) = 10.
  EXPECT_EQ(state["CurrencyState"]["CurrencySoft"], 100 - 20 + 10);
  for (const auto& key : state["InventoryKeys"]) EXPECT_NE(key, "fam_lampwick_1");
}

}  // namespace
}  // namespace app
