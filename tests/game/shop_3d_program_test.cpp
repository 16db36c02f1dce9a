// The city's walk-in photo shop through the real program: a save made by a short run is moved to the city
// with some hard currency and the photo shop's building shown, then the packaged input script walks in, buys
// at a booth and in the hard-currency corner, opens the selling window and leaves; the stored state shows
// both purchases, the sold-out booth and the investment.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/temp_folder.h"
#include "game/program_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The packaged soft frames a booth may show, with their prices.
int Shop3DSoftFramePrice(const std::string& id) { return id == "frame_oak" ? 40 : id == "frame_birch" ? 30 : -1; }

TEST(Shop3DProgramTest, AVisitToThePhotoShopBuysAtABoothAndInTheCornerAndIsStored) {
  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  const auto first = testing_support::RunProgram(data, {"--frames", "200", "--fixed-dt", "0.0333"});
  ASSERT_EQ(first.exitCode, 0) << first.log;
  {
    auto state = testing_support::StoredGameState(data);
    ASSERT_EQ(state["CurrencyState"]["CurrencySoft"], 100);
    state["LastVisitedTeleportName"] = 6;
    state["CurrencyState"]["CurrencyHard"] = 50;
    // The photo shop's building is shown, as the city's unlock would show it.
    state["InteractiveObjectsIsVisible"]["Shop_City_PhotoShop"] = true;
    ASSERT_TRUE(testing_support::StoreGameState(data, state));
  }
  const std::string script = std::string(GLIMMER_SOURCE_DIR) + "/tests/shops/shop3d_road.txt";
  const auto road =
      testing_support::RunProgram(data, {"--fixed-dt", "0.0333", "--seed", "1", "--input-script", script});
  ASSERT_EQ(road.exitCode, 0) << road.log;
  // No error of the walk-in shops, their booths or their interiors.
  for (std::string line : testing_support::Lines(road.log, "[E] ")) {
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(line.find("shop"), std::string::npos) << line;
    EXPECT_EQ(line.find("slot"), std::string::npos) << line;
  }

  const auto state = testing_support::StoredGameState(data);
  std::string boothFrame;
  int delivered = 0;
  for (const auto& [key, record] : state["StorageItems"].items()) {
    if (key == "$type") continue;
    ++delivered;
    EXPECT_TRUE(record["HasNewMark"].get<bool>()) << key;
    const std::string id = record["ItemId"];
    if (id != "frame_silver") boothFrame = id;
  }
  EXPECT_EQ(delivered, 2);
  const int price = Shop3DSoftFramePrice(boothFrame);
  ASSERT_GT(price, 0) << "the booth sold " << boothFrame;
  EXPECT_EQ(state["CurrencyState"]["CurrencySoft"], 100 - price);
  EXPECT_EQ(state["CurrencyState"]["CurrencyHard"], 50 - 6);
  bool boothSoldOut = false;
  for (const auto& slot : state["DecorShopSlotStates"])
    if (slot["SlotID"] == 10) boothSoldOut = slot["SoldOut"].get<bool>() && slot["WareID"] == "";
  EXPECT_TRUE(boothSoldOut);
  for (const auto& shop : state["ShopStates"])
    if (shop["ID"] == 1) EXPECT_EQ(shop["InvestedTotal"], static_cast<int>(std::floor(0.01 * price)));
}

}  // namespace
}  // namespace app
