// Buying and selling through the one trade model, over the packaged catalogue and tuning values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "trade_fixture.h"

namespace shops {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::Lines;

// Runs whole deals through TryBuy and TrySell and checks what they leave behind in the wallet, the
// card inventory, the attic storage, the charge tools, the alerts and the save counter. Two
// listeners write each deal into events together with the quantity held and the saves made at that
// moment, so one line of text also proves the order of steps. A purchase is paid, announced,
// delivered and then saved; a refused deal must leave no trace except its error or alert.
class TradeModelTest : public testing::TradeFixture {
 protected:
  TradeModelTest() {
    // Held quantity and save count are read inside the handler, because after the deal it would be
    // too late to tell whether the event came before delivery and saving.
    Trade().ItemBought() += [this](std::string id, std::int32_t q, std::int32_t total, CurrencyType currency) {
      events.push_back("bought " + id + " " + std::to_string(q) + " " + std::to_string(total) + " " +
                       core::EnumToString(currency) + " held " + std::to_string(Cards().GetQuantity(id)) + " saves " +
                       std::to_string(save->saves));
    };
    Trade().ItemSold() += [this](std::string id, std::int32_t q, std::int32_t total, CurrencyType currency) {
      events.push_back("sold " + id + " " + std::to_string(q) + " " + std::to_string(total) + " " +
                       core::EnumToString(currency) + " held " + std::to_string(Cards().GetQuantity(id)) + " saves " +
                       std::to_string(save->saves));
    };
    // Saves made during set-up are dropped, so a test's first successful deal brings the counter
    // to 1.
    save->saves = 0;
  }

  std::vector<std::string> events;
};

TEST_F(TradeModelTest, ACardIsPaidAnnouncedPlacedAndSavedAndSoldBackAtTheSalePrice) {
  Give(100, 0);
  ASSERT_TRUE(Trade().TryBuy("fam_lampwick_1", 2, false, false, 0));
  // Two cards at 20 cost 40 of the 100. Selling them back below pays 0.5 * 20 each, which lifts 60
  // to 80.
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 60);
  EXPECT_EQ(Cards().GetQuantity("fam_lampwick_1"), 2);
  EXPECT_EQ(save->saves, 1);

  ASSERT_TRUE(Trade().TrySell("fam_lampwick_1", 2));
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 80);
  EXPECT_EQ(Cards().GetQuantity("fam_lampwick_1"), 0);
  EXPECT_EQ(save->saves, 2);
  // The purchase event comes before the cards enter, the sale event while they are still held; each before
  // the save that confirms the deal.
  EXPECT_EQ(events, (Lines{"bought fam_lampwick_1 2 40 Soft held 0 saves 0", "sold fam_lampwick_1 2 20 Soft held 2 saves 1"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TradeModelTest, EachDeliveredFrameReadsTheClockAtItsOwnMomentAndIsStoredAfterItsEvent) {
  Give(200, 0);
  auto attic = container.Resolve<attic::IAtticMediator>();
  std::vector<std::size_t> storageSeen;
  // The listener does two jobs: it notes how many pieces are stored when one is announced, and it
  // moves the clock so that the pieces get different moments.
  attic->OnItemRecieved() += [&](std::string id) {
    EXPECT_EQ(id, "frame_oak");
    storageSeen.push_back(Storage().size());
    clock->Advance(core::TimeSpan::FromSeconds(1));
  };
  const core::DateTime start = clock->now;
  ASSERT_TRUE(Trade().TryBuy("frame_oak", 3, false, false, 0));

  // The first frame is announced with nothing stored and the third with two stored, so each piece
  // enters storage after its own event and before the next one.
  EXPECT_EQ(storageSeen, (std::vector<std::size_t>{0, 1, 2}));
  const auto stored = Storage();
  ASSERT_EQ(stored.size(), 3u);
  // Delivery takes 90 seconds from each piece's own moment. With one second added per
  // announcement, the three arrive at 90, 91 and 92 seconds after the start.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i]->ItemId, "frame_oak");
    EXPECT_TRUE(stored[i]->HasNewMark);
    // Read before the piece is announced: the listener's second moves the next piece's moment only.
    EXPECT_EQ(stored[i]->DeliverTime, start + core::TimeSpan::FromSeconds(static_cast<std::int64_t>(i + 90)));
  }
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 80);
  EXPECT_EQ(Cards().StacksCount(), 0);
  EXPECT_EQ(events, (Lines{"bought frame_oak 3 120 Soft held 0 saves 0"}));
  // Three frames are one deal: a single purchase event with the total of 120, and a single save.
  EXPECT_EQ(save->saves, 1);
}

TEST_F(TradeModelTest, ADonatedFrameCostsItsHardShopPriceAndArrivesAtOnceWhenDeliverySkipped) {
  Give(0, 3);
  ASSERT_TRUE(Trade().TryBuy("frame_oak", 1, true, true, 0));
  // The 40 soft price converts to 0.01 * 40 * 1.2 = 0.48, rounded up to 1 hard, so 2 of 3 remain.
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), 2);
  ASSERT_EQ(Storage().size(), 1u);
  // No waiting time is added here, unlike the 90 seconds of an ordinary frame purchase.
  EXPECT_EQ(Storage()[0]->DeliverTime, clock->now);
  EXPECT_EQ(events, (Lines{"bought frame_oak 1 1 Hard held 0 saves 0"}));
}

TEST_F(TradeModelTest, WaresThatActThroughThePurchaseEventAreBoughtOnAFullInventoryAndNeverEnterIt) {
  for (const char* id : {"fam_lampwick_1", "fam_lampwick_2", "fam_lampwick_3", "fam_lampwick_4", "plant_dewclover_1"})
    Cards().Add(id, 1);
  // Makes sure that five different stacks really fill the inventory; without that the purchase
  // below would prove nothing.
  ASSERT_FALSE(Cards().CanAdd("fam_puddlejump_2"));
  Give(0, 20);
  ASSERT_TRUE(Trade().TryBuy("CameraLevel2", 1, true, false, 0));
  // The ware costs 15 here, not the 18 of the hard shop, because the fourth argument is false and
  // no markup applies.
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), 5);
  EXPECT_FALSE(Cards().Contains("CameraLevel2"));
  EXPECT_EQ(Cards().StacksCount(), 5);
  // A card of a held stack still fits.
  Give(40, 0);
  EXPECT_TRUE(Trade().TryBuy("fam_lampwick_1", 1, false, false, 0));
  EXPECT_EQ(Cards().GetQuantity("fam_lampwick_1"), 2);
}

TEST_F(TradeModelTest, AFreeWareIsHandedOutWithoutAskingTheWalletToSpendNothing) {
  // The wallet was given nothing, so the deal passes only because a total of zero skips the
  // payment. The event and the save still happen.
  ASSERT_TRUE(Trade().TryBuy("battery_slots_start", 1, true, false, 0));
  EXPECT_EQ(events, (Lines{"bought battery_slots_start 1 0 Soft held 0 saves 0"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(save->saves, 1);
}

TEST_F(TradeModelTest, ABoughtBatteryReachesTheChargeToolsAndCountsTowardTheDaysAllowance) {
  Give(100, 0);
  ASSERT_TRUE(Trade().TryBuy("battery_small", 2, true, false, 0));
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 50);
  // Four soft batteries are allowed a day, so two are left after buying two.
  EXPECT_EQ(TimeManager()->GetAvailableSoftBatteriesCount(0), 2);
  // Both batteries must have gone into slots, one slot each, while the card inventory stays empty.
  EXPECT_EQ(Model().GetFreeBatterySlots(0), Model().BatteriesSlotCount() - 2);
  EXPECT_EQ(Cards().StacksCount(), 0);
}

TEST_F(TradeModelTest, AnOpenSeasonSellsItsConsumablesWhichActOnlyThroughTheEvent) {
  // The shop needs both: a known season and the open flag. The refusal cases further down leave
  // out one or both.
  seasons->season = app::Season{};
  seasons->open = true;
  Give(100, 0);
  ASSERT_TRUE(Trade().TryBuy("Bait", 1, true, false, 0));
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 50);
  EXPECT_EQ(events, (Lines{"bought Bait 1 50 Soft held 0 saves 0"}));
  EXPECT_TRUE(Storage().empty());
  EXPECT_EQ(Cards().StacksCount(), 0);
}

// Every refusal leaves the wallet, the inventory, the storage, the events and the save alone.
TEST_F(TradeModelTest, RefusalsChangeNothingAndSayWhy) {
  // One refused deal. setUp may be null when the common starting point is enough, and both lists
  // are compared in full, so an extra message fails the case as surely as a missing one.
  struct Case {
    const char* name;
    std::function<void(TradeModelTest&)> setUp;
    std::function<bool(TradeModel&)> deal;
    Lines errors;
    Lines alerts;
  };
  // Five stacks without fam_lampwick_1, so that buying it would need a sixth; a held stack would
  // still accept another card.
  auto fillInventory = [](TradeModelTest& t) {
    for (const char* id : {"fam_lampwick_2", "fam_lampwick_3", "fam_lampwick_4", "plant_dewclover_1", "plant_dewclover_2"})
      t.Cards().Add(id, 1);
  };
  auto fiveSoftBatteriesToday = [](TradeModelTest& t) {
    // The count belongs to the day in Key, so the key must be the current game time for the 4 to
    // matter. The battery asked for next is the fifth.
    t.Tools().BatteriesBoughtWithSoft.Key = t.clock->now;
    t.Tools().BatteriesBoughtWithSoft.Value = 4;
  };
  // The out-of-range case multiplies 200000000 by a price of 20, and 4000000000 exceeds the
  // largest 32-bit value of 2147483647. Three oak frames cost 120 against a wallet of 100. The two
  // season cases differ in whether a season is known at all: known but not open gives "season
  // over", unknown asks for a connection.
  const std::vector<Case> cases = {
      {"card on a full inventory", fillInventory,
       [](TradeModel& m) { return m.TryBuy("fam_lampwick_1", 1, false, false, 0); }, {"Can't add item to inventory!"}, {}},
      {"buy none", nullptr, [](TradeModel& m) { return m.TryBuy("fam_lampwick_1", 0, false, false, 0); },
       {"Can't buy 0 or less units of item with ID=fam_lampwick_1"}, {}},
      {"buy minus one", nullptr, [](TradeModel& m) { return m.TryBuy("fam_lampwick_1", -1, false, false, 0); },
       {"Can't buy 0 or less units of item with ID=fam_lampwick_1"}, {}},
      {"sell none", nullptr, [](TradeModel& m) { return m.TrySell("fam_lampwick_1", 0); },
       {"Can't sell 0 or less units of item with ID=fam_lampwick_1"}, {}},
      {"total beyond the int range", nullptr,
       [](TradeModel& m) { return m.TryBuy("fam_lampwick_1", 200000000, false, false, 0); },
       {"Price of 200000000 units of item with ID=fam_lampwick_1 is out of range"}, {}},
      {"negative attic price", nullptr, [](TradeModel& m) { return m.TryBuy("frame_oak", 1, false, false, -5); },
       {"Price of 1 units of item with ID=frame_oak is out of range"}, {}},
      {"unknown item", nullptr, [](TradeModel& m) { return m.TryBuy("nope", 1, false, false, 0); },
       {"Can't find item with ID=nope", "Can't find item with ID=nope in items database!"}, {}},
      {"untradable item", nullptr, [](TradeModel& m) { return m.TryBuy("bonus_inventory", 1, false, false, 0); },
       {"Item with ID=bonus_inventory is not tradable!"}, {}},
      {"not enough soft", nullptr, [](TradeModel& m) { return m.TryBuy("frame_oak", 3, false, false, 0); },
       {"Not enough currency of type Soft"}, {}},
      {"league reward", [](TradeModelTest& t) { t.seasons->leagues.push_back({app::League{}, {app::Entity{"vase_blue", {}}}}); },
       [](TradeModel& m) { return m.TryBuy("vase_blue", 1, false, false, 0); },
       {"Item with ID=vase_blue is reserved for a league reward!"}, {}},
      {"fifth soft battery of the day", fiveSoftBatteriesToday,
       [](TradeModel& m) { return m.TryBuy("battery_small", 1, true, false, 0); }, {},
       {"simple SCRIPTABLE_TEXTDB_TEXT_ALERT_MAXSOFTBATTERIESBOUGHT"}},
      {"battery slots full", nullptr, [](TradeModel& m) { return m.TryBuy("battery_large", 9, true, false, 0); }, {},
       {"simple SCRIPTABLE_TEXTDB_TEXT_ALERT_INVENTORYSLOTSFULL"}},
      {"season closed", [](TradeModelTest& t) { t.seasons->season = app::Season{}; },
       [](TradeModel& m) { return m.TryBuy("Bait", 1, true, false, 0); }, {}, {"season over"}},
      {"no season reply yet", nullptr, [](TradeModel& m) { return m.TryBuy("Lens", 1, true, false, 0); }, {},
       {"simple SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED"}},
      {"sell more than held", [](TradeModelTest& t) { t.Cards().Add("fam_lampwick_1", 2); },
       [](TradeModel& m) { return m.TrySell("fam_lampwick_1", 3); },
       {"Inventory has no items with ID=fam_lampwick_1 or it's quantity is less than 3"}, {}},
      {"sell a ware that is not sellable", nullptr, [](TradeModel& m) { return m.TrySell("frame_silver", 1); },
       {"Item with ID=frame_silver is not sellable!"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one game state, so storage, battery count, cards and balances are put back
    // before each.
    State().StorageItems.clear();
    Tools().BatteriesBoughtWithSoft = {};
    for (const auto& id : Cards().GetInventoryIdsExist()) Cards().Remove(id, Cards().GetQuantity(id));
    Give(100, 100);
    alerts->calls.clear();
    events.clear();
    // Runs before the snapshots and the log reset, so whatever it changes or logs is not charged
    // to the deal.
    if (c.setUp) c.setUp(*this);
    const auto cards = Cards().GetInventoryIdsExist();
    const auto storage = Storage().size();
    const int saves = save->saves;
    log.Clear();

    EXPECT_FALSE(c.deal(Trade()));
    EXPECT_EQ(log.Messages(LogLevel::Error), c.errors);
    EXPECT_EQ(alerts->calls, c.alerts);
    EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 100);
    EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), 100);
    EXPECT_EQ(Cards().GetInventoryIdsExist(), cards);
    EXPECT_EQ(Storage().size(), storage);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(save->saves, saves);
    // The fake seasons live across the loop. A season left behind would turn the "no season reply
    // yet" case into a closed season.
    seasons->season.reset();
    seasons->leagues.clear();
  }
}

TEST_F(TradeModelTest, AHardCurrencyBatterySkipsTheDailyAllowanceButNotTheSlots) {
  // The day's four soft batteries are used up, so the purchase below can succeed only if hard
  // payment leaves that allowance out.
  Tools().BatteriesBoughtWithSoft.Key = clock->now;
  Tools().BatteriesBoughtWithSoft.Value = 4;
  Give(0, 10);
  // battery_small costs 25 soft: ceil(0.01 * 25 * 1.2) = 1 hard.
  EXPECT_TRUE(Trade().TryBuy("battery_small", 1, true, true, 0));
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), 9);
  EXPECT_TRUE(alerts->calls.empty());
  // One more than the free slots, counted after the battery just bought took its own. The slot
  // limit holds for either currency.
  EXPECT_FALSE(Trade().TryBuy("battery_small", Model().GetFreeBatterySlots(0) + 1, true, true, 0));
  EXPECT_EQ(alerts->calls, (Lines{"simple SCRIPTABLE_TEXTDB_TEXT_ALERT_INVENTORYSLOTSFULL"}));
}

// The star factors end before four stars (a table shortened by a design change or a downloaded state).
class ShortStarTableTest : public testing::TradeFixture {
 protected:
  // The table is indexed by star count. Two entries cover zero and one star, so a four-star card,
  // normally at factor 3.0, looks past the end.
  ShortStarTableTest()
      : TradeFixture([](std::string& text) { testing::Replace(text, "[1.0, 1.0, 1.5, 2.0, 3.0]", "[1.0, 1.0]"); }) {}
};

TEST_F(ShortStarTableTest, ACardWithoutAStarFactorIsNeitherPricedNorSold) {
  Cards().Add("fam_lampwick_4", 1);
  save->saves = 0;
  log.Clear();
  EXPECT_FALSE(Trade().TrySell("fam_lampwick_4", 1));
  EXPECT_EQ(Helper().GetSellPrice("fam_lampwick_4"), 0);
  const std::string missing = "No star price factor for 4 stars (item with ID=fam_lampwick_4)";
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{missing, missing}));
  EXPECT_EQ(Cards().GetQuantity("fam_lampwick_4"), 1);
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 0);
  EXPECT_EQ(save->saves, 0);
  // One star is in the table: 0.5 * 20 * 1.0.
  Cards().Add("fam_lampwick_1", 1);
  // The short table blocks only the stars it lacks, so a one-star card still sells.
  EXPECT_TRUE(Trade().TrySell("fam_lampwick_1", 1));
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), 10);
}

}  // namespace
}  // namespace shops
