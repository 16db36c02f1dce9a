// Purchases and sales in the whole game: the packaged game reaches the bus stop, then the real container's
// trade model buys and sells; every deal is in the stored state without a further save, and still there after
// a restart over the same data folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/models/tools_model.h"
#include "domain/attic/i_attic_mediator.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "shops/shops_model.h"
#include "shops/trade_model.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// The fixture's folder and preferences outlive both games of the test, which is why the second
// game can read what the first one stored.
class TradeRoadTest : public ::testing::Test {
 protected:
  // Parses the stored text anew at each call, so a result is a snapshot: after another deal the
  // test has to call it again to see the change.
  static Json Saved() { return Json::parse(engine::Preferences::Current().GetString("GameState")); }
  static bool AtTheBusStop(GameRun& run) { return run.log.ContainsSubstring(LogLevel::Info, "OnTeleportComplete TELEPORT_BUSSTOP"); }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

// The stored state is read straight after each deal and before Quit, so a save made on leaving the
// game could not satisfy these checks.
TEST_F(TradeRoadTest, DealsMoveTheWalletTheInventoryAndTheStorageAndAreSavedAtOnce) {
  {
    GameRun run(data_.Path());
    ASSERT_TRUE(run.RunUntil([&] { return AtTheBusStop(run); }, 30.f));
    auto& container = run.Container();
    auto trade = container.Resolve<shops::TradeModel>();
    // Both registrations must lead to one object. With two, the handlers added below through the
    // class would miss deals made through the interface.
    ASSERT_EQ(container.Resolve<shops::ITradeModel>().get(), trade.get());
    auto wallet = container.Resolve<CurrencyModel>();
    auto cards = container.Resolve<IPlayerItemsModel>();
    auto attic = container.Resolve<attic::IAtticMediator>();
    Lines events;
    trade->ItemBought() += [&](std::string id, std::int32_t q, std::int32_t total, CurrencyType currency) {
      events.push_back("bought " + id + " " + std::to_string(q) + " " + std::to_string(total) + " " +
                       core::EnumToString(currency));
    };
    // The handler reads the inventory while the event runs. The expected "held 2" therefore fixes
    // an order: a sale is announced before its cards leave the inventory.
    trade->ItemSold() += [&](std::string id, std::int32_t q, std::int32_t total, CurrencyType) {
      events.push_back("sold " + id + " " + std::to_string(q) + " " + std::to_string(total) + " held " +
                       std::to_string(cards->Inventory().GetQuantity(id)));
    };
    std::vector<std::size_t> storageAtReceipt;
    // Notes the storage size at the moment of each receipt, to show whether the piece is already
    // stored when the event comes.
    attic->OnItemRecieved() += [&](std::string) { storageAtReceipt.push_back(attic->CurrentStorage().size()); };

    wallet->GainCurrency(200, CurrencyType::Soft);
    // Read after the gain, so the later sums hold whatever a fresh game starts with. The 200 coins
    // cover 40 for the lampwicks and 120 for the frames.
    const std::int32_t soft = wallet->GetCurrentCurrency(CurrencyType::Soft);
    ASSERT_TRUE(trade->TryBuy("fam_lampwick_1", 2, false, false, 0));
    EXPECT_EQ(Saved()["CurrencyState"]["CurrencySoft"], soft - 40);
    EXPECT_EQ(cards->Inventory().GetQuantity("fam_lampwick_1"), 2);
    const Json afterBuy = Saved();
    bool stored = false;
    // Keys and values are parallel arrays: the quantity of an id stands at the same index in the
    // other array.
    for (std::size_t i = 0; i < afterBuy["InventoryKeys"].size(); ++i)
      stored = stored || (afterBuy["InventoryKeys"][i] == "fam_lampwick_1" && afterBuy["InventoryValues"][i] == 2);
    EXPECT_TRUE(stored);

    // Two lampwicks cost 40 and bring back 20, so the balance goes from soft - 40 to soft - 20.
    ASSERT_TRUE(trade->TrySell("fam_lampwick_1", 2));
    EXPECT_EQ(wallet->GetCurrentCurrency(CurrencyType::Soft), soft - 20);
    EXPECT_EQ(Saved()["CurrencyState"]["CurrencySoft"], soft - 20);

    ASSERT_TRUE(trade->TryBuy("frame_oak", 3, false, false, 0));
    // Three pieces give three events, each raised before its piece is counted: the sizes seen are
    // 0, 1 and 2.
    EXPECT_EQ(storageAtReceipt, (std::vector<std::size_t>{0, 1, 2}));
    std::size_t storedPieces = 0;
    const auto saved = Saved();  // the loop must not walk a temporary that is gone
    // The object holds one entry per piece, and a "$type" entry, which is no piece, must not be
    // counted.
    for (const auto& [key, value] : saved["StorageItems"].items()) storedPieces += key != "$type" ? 1 : 0;
    EXPECT_EQ(storedPieces, 3u);

    // Brings the balance to exactly 20, whatever it was; the amount is negative if the player
    // already holds more.
    wallet->GainCurrency(20 - wallet->GetCurrentCurrency(CurrencyType::Hard), CurrencyType::Hard);
    ASSERT_TRUE(trade->TryBuy("frame_oak", 1, true, true, 0));
    // A full inventory does not stop a tool level, which never enters it.
    auto& inventory = cards->Inventory();
    // Each filler has its own id and so needs a new place. The bound of 500 only ends the loop if
    // no limit is met, and the assertion after it then fails.
    for (int i = 0; i < 500 && inventory.CanAdd("plant_cobblebloom_1"); ++i) inventory.Add("filler_" + std::to_string(i), 1);
    ASSERT_FALSE(inventory.CanAdd("plant_cobblebloom_1"));
    const auto before = inventory.GetInventoryIdsExist();
    ASSERT_TRUE(trade->TryBuy("CameraLevel2", 1, true, false, 0));
    EXPECT_EQ(container.Resolve<ToolsModel>()->CameraLevel(), 2);
    EXPECT_EQ(inventory.GetInventoryIdsExist(), before);
    EXPECT_EQ(wallet->GetCurrentCurrency(CurrencyType::Hard), 20 - 1 - 15);
    EXPECT_EQ(Saved()["CameraLevel"], 2);

    // The third argument of TryBuy shows here: deals made with true are reported in Hard, those
    // with false in Soft.
    EXPECT_EQ(events, (Lines{"bought fam_lampwick_1 2 40 Soft", "sold fam_lampwick_1 2 20 held 2",
                             "bought frame_oak 3 120 Soft", "bought frame_oak 1 1 Hard", "bought CameraLevel2 1 15 Hard"}));
    run.Quit();
  }
  preferences_.Reopen();
  GameRun again(data_.Path());
  ASSERT_TRUE(again.RunUntil([&] { return AtTheBusStop(again); }, 30.f));
  auto& container = again.Container();
  // 20 less 1 for the frame and 15 for the camera level leaves 4.
  EXPECT_EQ(container.Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Hard), 4);
  // Three frames bought with soft currency and one with hard.
  EXPECT_EQ(container.Resolve<attic::IAtticMediator>()->CurrentStorage().size(), 4u);
  EXPECT_EQ(container.Resolve<ToolsModel>()->CameraLevel(), 2);
  EXPECT_EQ(container.Resolve<IPlayerItemsModel>()->Inventory().GetQuantity("fam_lampwick_1"), 0);
  EXPECT_EQ(container.Resolve<shops::ShopsModel>()->GetShopLevel(shops::ShopID::Main), 0);
}

}  // namespace
}  // namespace app
