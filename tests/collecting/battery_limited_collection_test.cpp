/*
 * Checks how the battery slot collection builds, unlocks, sells, resets and re-reads its slot
 * groups. The groups live in the saved tools state, so a test that needs a particular save fills
 * that list before its first call to Collection(), which is where the list gets read or built.
 * From then on a test drives the collection and compares three things: the saved groups, the
 * recorded event lines and the recorded alerts. Expected totals are written as sums over the
 * groups in list order: Start, Soft, Hard, StartOffer, Extra.
 */
#include "collecting/battery_limited_collection.h"

#include <gtest/gtest.h>

#include "charge_tools_fixture.h"
#include "engine/log.h"

namespace collecting {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::Lines;

struct BatteryLimitedCollectionTest : testing::ChargeToolsFixture, ::testing::Test {
  Lines events;
  BatteryLimitedCollection& Collection() {
    BatteryLimitedCollection& slots = Slots();
    // Subscribes only while the event has no listener, so a second call in the same test does not
    // record every event twice.
    if (slots.CollectionUpdate.Empty()) {
      slots.CollectionUpdate += [this] { events.push_back("update"); };
      slots.BatterySlotsUnlocked += [this](BatterySlotType type, std::int32_t open) {
        events.push_back(core::EnumToString(type) + " " + std::to_string(open));
      };
    }
    return slots;
  }
  // Reduces the saved list to (open, total) pairs in list order. It dereferences every entry, so
  // call it only after Collection() has dropped any null groups.
  std::vector<std::pair<std::int32_t, std::int32_t>> Groups() {
    std::vector<std::pair<std::int32_t, std::int32_t>> groups;
    for (const auto& g : Tools().BatterySlots) groups.emplace_back(g->Open, g->SlotCount);
    return groups;
  }
};

TEST_F(BatteryLimitedCollectionTest, ANewGameCopiesEveryDefinitionWithTheStartGroupOpenInFull) {
  engine::LogCapture log;
  BatteryLimitedCollection& slots = Collection();
  ASSERT_EQ(Tools().BatterySlots.size(), 5u);
  // Compares the storage address, because a copy with equal contents would pass a comparison by
  // value while later changes missed the save.
  EXPECT_EQ(slots.BatteryLimitedSlots().data(), Tools().BatterySlots.data()) << "the saved list itself";
  EXPECT_EQ(Groups(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 3}, {1, 4}, {0, 3}, {0, 2}, {0, 2}}));
  EXPECT_EQ(Tools().BatterySlots[2]->SlotType, BatterySlotType::Hard);
  EXPECT_EQ(Tools().BatterySlots[2]->OrderOpen, 2);
  EXPECT_EQ(slots.OpenSlots(), 4) << "Start {0, 3} opened in full + Soft {1, 4}";
  EXPECT_EQ(slots.GetOpenSlotsCount(BatterySlotType::Soft), 1);
  EXPECT_EQ(slots.GetCloseSlotsCount(BatterySlotType::Soft), 3);
  EXPECT_EQ(slots.GetSlotOpenPrice(BatterySlotType::Hard), 5);
  // The info is the definition inside the database, not the saved copy whose open count changes.
  EXPECT_EQ(slots.GetSlotsInfo(BatterySlotType::Extra), &db->BatterySlots[4]);
  EXPECT_TRUE(events.empty()) << "building raises nothing";
  EXPECT_TRUE(log.Lines().empty());
}

// Only an empty saved list is filled from the definitions. Here one saved group stays alone beside
// five defined ones, and the total of 2 comes from it.
TEST_F(BatteryLimitedCollectionTest, ASavedListIsKeptAsItIsEvenWhenTheDatabaseGrew) {
  auto saved = std::make_shared<BatteryLimitedSlots>();
  saved->SlotType = BatterySlotType::Soft;
  saved->Open = 2;
  saved->SlotCount = 4;
  Tools().BatterySlots.push_back(saved);
  BatteryLimitedCollection& slots = Collection();
  EXPECT_EQ(Tools().BatterySlots.size(), 1u);
  EXPECT_EQ(slots.OpenSlots(), 2);
  // A type the save has no group of does nothing and answers 0.
  slots.UnlockSlot(BatterySlotType::Hard, 1);
  EXPECT_FALSE(slots.BuySlots(BatterySlotType::Hard));
  EXPECT_EQ(slots.GetOpenSlotsCount(BatterySlotType::Hard), 0);
  EXPECT_EQ(slots.GetCloseSlotsCount(BatterySlotType::Hard), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(alerts->calls.empty());
}

TEST_F(BatteryLimitedCollectionTest, UnlockingOpensTheGroupThenTellsTheInventoryAndTheStatistics) {
  BatteryLimitedCollection& slots = Collection();
  // The cases share one collection and build on each other: Soft goes from 1 to 2 and then to 4,
  // and StartOffer from 0 to 1 and then to the clamped 2. Reordering them changes the expected
  // counts.
  struct Case {
    BatterySlotType type;
    std::int32_t quantity;
    std::int32_t open;
    bool error;
  } cases[] = {
      {BatterySlotType::Soft, 1, 2, false},  // one bought slot
      {BatterySlotType::Soft, 0, 4, false},  // 0: the whole group
      {BatterySlotType::Hard, 6, 3, true},   // more than the group has: all of it, and the error
      {BatterySlotType::StartOffer, 1, 1, false},
      {BatterySlotType::StartOffer, 2, 2, true},  // 1 + 2 on a group of 2: clamped, never 3
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    events.clear();
    slots.UnlockSlot(c.type, c.quantity);
    EXPECT_EQ(slots.GetOpenSlotsCount(c.type), c.open) << core::EnumName(c.type) << " " << c.quantity;
    // The general update comes before the unlock event, and the number in the latter is the
    // group's new total, not the quantity added.
    EXPECT_EQ(events, (Lines{"update", core::EnumToString(c.type) + " " + std::to_string(c.open)}));
    if (c.error) {
      EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{
                                 {LogLevel::Error, "***** [BatteryLimitedCollection] : Мало слотов для открытия."}}));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
  // The inventory window opens the Extra group in full every time it is shown, with both events each time.
  events.clear();
  slots.OpenExtraSlots();
  slots.OpenExtraSlots();
  EXPECT_EQ(events, (Lines{"update", "Extra 2", "update", "Extra 2"}));
  EXPECT_EQ(slots.OpenSlots(), 3 + 4 + 3 + 2 + 2);
  events.clear();
  slots.LockSlot(BatterySlotType::Hard);
  EXPECT_EQ(slots.GetOpenSlotsCount(BatterySlotType::Hard), 0);
  EXPECT_TRUE(events.empty()) << "locking raises nothing";
}

TEST_F(BatteryLimitedCollectionTest, BuyingPaysForOneSlotAndLeavesTheOpeningToTheCaller) {
  BatteryLimitedCollection& slots = Collection();
  // The soft rows sit on the boundary of a price of 100: a balance of 100 buys and leaves 0, while
  // 99 is refused and stays untouched. With hard currency, 7 less the price of 5 leaves 2.
  struct Case {
    const char* label;
    BatterySlotType type;
    std::int32_t hard, soft;
    bool bought;
    Lines alerts;
    std::int32_t hardLeft, softLeft;
  } cases[] = {
      {"enough crystals", BatterySlotType::Hard, 7, 0, true, {}, 2, 0},
      {"too few crystals", BatterySlotType::Hard, 4, 0, false, {"bank Hard"}, 4, 0},
      {"enough coins", BatterySlotType::Soft, 0, 100, true, {}, 0, 0},
      {"too few coins", BatterySlotType::Soft, 0, 99, false, {"bank Soft"}, 0, 99},
  };
  for (const auto& c : cases) {
    State().CurrencyState.CurrencyHard = c.hard;
    State().CurrencyState.CurrencySoft = c.soft;
    alerts->calls.clear();
    const std::int32_t openBefore = slots.GetOpenSlotsCount(c.type);
    EXPECT_EQ(slots.BuySlots(c.type), c.bought) << c.label;
    EXPECT_EQ(alerts->calls, c.alerts) << c.label;
    EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), c.hardLeft) << c.label;
    EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Soft), c.softLeft) << c.label;
    EXPECT_EQ(slots.GetOpenSlotsCount(c.type), openBefore) << c.label << ": paying opens nothing";
  }
  // Fills the group first, so the refusal below is due to the full group and not to the wallet,
  // which could pay for ten slots.
  slots.UnlockSlot(BatterySlotType::Hard, 0);
  State().CurrencyState.CurrencyHard = 50;
  alerts->calls.clear();
  EXPECT_FALSE(slots.BuySlots(BatterySlotType::Hard));
  EXPECT_EQ(alerts->calls, Lines{"simple CHARGETOOLS_ALLSLOTSUNLOCK"});
  EXPECT_EQ(Wallet().GetCurrentCurrency(CurrencyType::Hard), 50) << "a full group costs nothing";
}

TEST_F(BatteryLimitedCollectionTest, ResettingTellsTheInventoryFirstThenRebuildsTheSameList) {
  BatteryLimitedCollection& slots = Collection();
  slots.UnlockSlot(BatterySlotType::Hard, 0);
  slots.UnlockSlot(BatterySlotType::StartOffer, 0);
  const auto* list = &Tools().BatterySlots;
  // Neither starting value can match the expectations below, so the test also fails if the
  // listener is never called.
  std::size_t sizeAtUpdate = 99;
  std::int32_t openAtUpdate = -1;
  slots.CollectionUpdate += [&] {
    sizeAtUpdate = Tools().BatterySlots.size();
    openAtUpdate = slots.OpenSlots();
  };
  events.clear();
  slots.ResetSlots();
  EXPECT_EQ(sizeAtUpdate, 5u);
  EXPECT_EQ(openAtUpdate, 3 + 1 + 3 + 2) << "listeners see the list before the rebuild";
  EXPECT_EQ(events, Lines{"update"});
  // The rebuild refills the same vector object, so a reference to the list taken before the reset
  // still refers to the live one.
  EXPECT_EQ(&slots.BatteryLimitedSlots(), list);
  EXPECT_EQ(Groups(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 3}, {1, 4}, {0, 3}, {0, 2}, {0, 2}}));
}

TEST_F(BatteryLimitedCollectionTest, ASavedListIsReadDefensively) {
  auto group = [](BatterySlotType type, std::int32_t open, std::int32_t count) {
    auto g = std::make_shared<BatteryLimitedSlots>();
    g->SlotType = type;
    g->Open = open;
    g->SlotCount = count;
    return g;
  };
  Tools().BatterySlots = {group(BatterySlotType::Start, 3, 3), nullptr, group(BatterySlotType::Soft, 9, 4),
                          group(BatterySlotType::Start, 0, 8), group(BatterySlotType::Hard, -2, 3),
                          group(BatterySlotType::Extra, 1, -1)};
  engine::LogCapture log;
  BatteryLimitedCollection& slots = Collection();
  // The second Start group stands after Soft in the saved list but is reported before it: null and
  // repeated groups are removed from the whole list first, and the counts of the remaining ones
  // are clamped afterwards.
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"[BatteryLimitedCollection] An empty saved slot group is left out",
                   "[BatteryLimitedCollection] A second saved slot group of type Start is left out",
                   "[BatteryLimitedCollection] The saved slot group Soft opens 9 of 4 slots; read as 4 of 4",
                   "[BatteryLimitedCollection] The saved slot group Hard opens -2 of 3 slots; read as 0 of 3",
                   "[BatteryLimitedCollection] The saved slot group Extra opens 1 of -1 slots; read as 0 of 0"}));
  EXPECT_EQ(Groups(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 3}, {4, 4}, {0, 3}, {0, 0}}));
  // 3 + 4 + 0 + 0: the total uses the clamped counts, so the saved 9 and -2 do not reach it.
  EXPECT_EQ(slots.OpenSlots(), 7);
}

TEST_F(BatteryLimitedCollectionTest, AReplacedGameStateIsTakenAgain) {
  BatteryLimitedCollection& slots = Collection();
  slots.UnlockSlot(BatterySlotType::Soft, 0);
  State().ChargeToolsState = ChargeToolsState();
  // Assigning the state alone tells the collection nothing; this event makes it read the list
  // again. The full Soft group is gone with the old state, so the total is 3 + 1.
  save->StateReplaced().Raise();
  EXPECT_EQ(Tools().BatterySlots.size(), 5u) << "an empty list is built again";
  EXPECT_EQ(slots.OpenSlots(), 4);
}

}  // namespace
}  // namespace collecting
