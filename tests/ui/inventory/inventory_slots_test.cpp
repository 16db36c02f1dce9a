// The battery row of the inventory window: the order of its slots, where the batteries go, what a pressed
// closed slot offers, and the purchase of one slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "inventory_fixture.h"
#include "ui/ui_fixture.h"

namespace ui {
namespace {

using collecting::BatterySlotType;
using engine::LogLevel;
using Names = std::vector<std::string>;

// Reads the battery row as text and presses its slots, so that the tests can compare whole rows
// and name a slot by its group.
class InventorySlotsTest : public ::testing::Test, protected testing::InventoryFixture {
 protected:
  collecting::ChargeToolsModel& Tools() { return Get<collecting::ChargeToolsModel>(); }
  // Builds the view with no cards and skips the mediator's show. The Extra group therefore stays
  // closed, unlike after Show().
  void Rebuild() { View().BuildGrid({}, container.Resolve<app::AtlasHolder>(), Tools().GetBatteries()); }
  // "<group> open|closed <picture>" per slot, in order.
  Names Row() {
    // A slot that holds a battery reads "closed" too, since its Open flag is off; the picture
    // tells it from a slot still to be bought.
    Names row;
    for (const auto& slot : View().Slots()) {
      const engine::ui::Sprite* sprite = slot->TargetImage->GetSprite();
      row.push_back(core::EnumToString(slot->SlotType) + (slot->Open ? " open " : " closed ") +
                    (sprite ? sprite->GetName() : "-"));
    }
    return row;
  }
  // Presses the first closed slot of that group as a tap would.
  void Press(BatterySlotType type) {
    // The picture is checked as well as the flag, because a slot taken by a battery is not open
    // either and must not be mistaken for one on offer.
    for (const auto& slot : View().Slots())
      if (slot->SlotType == type && !slot->Open && slot->TargetImage->GetSprite() &&
          slot->TargetImage->GetSprite()->GetName() == "slot_closed") {
        slot->Button->OnSubmit();
        return;
      }
    ADD_FAILURE() << "no closed slot of " << core::EnumToString(type);
  }
};

// Open and closed slots are sorted by different keys: Soft comes before Extra among both, yet Hard
// leads the closed ones, ahead of Start.
TEST_F(InventorySlotsTest, OpenSlotsComeFirstThenClosedOnesEachByItsOwnSortKey) {
  Start();
  Rebuild();
  EXPECT_EQ(Row(), (Names{"Start open slot_open", "Start open slot_open", "Start open slot_open",
                          "Soft open slot_open", "Hard closed slot_closed", "Hard closed slot_closed",
                          "Soft closed slot_closed", "Soft closed slot_closed", "StartOffer closed slot_closed",
                          "Extra closed slot_closed"}));
  for (const auto& slot : View().Slots()) {
    EXPECT_EQ(slot->GetNode().GetTransform().GetParent(), &View()._batteryItemRoot->GetTransform());
    EXPECT_TRUE(slot->GetNode().ActiveSelf());
  }
  EXPECT_FALSE(View()._batteryItemPrefab->GetNode().ActiveSelf()) << "the window's own slot stays a template";

  // Shown: the Extra group opens and the row follows. Closed Start slots cannot be pressed; every other
  // closed slot offers, open ones do nothing.
  SlotGroups().LockSlot(BatterySlotType::Start);
  Mediator().Show();
  EXPECT_EQ(Row(), (Names{"Soft open slot_open", "Extra open slot_open", "Hard closed slot_closed",
                          "Hard closed slot_closed", "Start closed slot_closed", "Start closed slot_closed",
                          "Start closed slot_closed", "Soft closed slot_closed", "Soft closed slot_closed",
                          "StartOffer closed slot_closed"}));
  int softOffers = 0;
  View().SoftSlotClicked += [&] { ++softOffers; };
  for (const auto& slot : View().Slots()) {
    const bool startClosed = slot->SlotType == BatterySlotType::Start && !slot->Open;
    EXPECT_EQ(slot->Button->IsInteractable(), !startClosed) << core::EnumToString(slot->SlotType);
    slot->Button->OnSubmit();
  }
  // Two Hard, two Soft and one StartOffer slot. They all raise the soft offer because a Soft slot
  // is still closed, whichever group is pressed.
  EXPECT_EQ(softOffers, 2 + 2 + 1) << "one offer per closed slot that is not a Start slot";
}

// Four batteries meet three open slots, so one is left over. The test follows that one before and
// after the show opens the Extra group.
TEST_F(InventorySlotsTest, BatteriesTakeTheFreeOpenSlotsAndTheRestAreDrawnOnTheFirstExtraSlot) {
  Start();
  // Leaves the three Start slots as the only open ones.
  SlotGroups().LockSlot(BatterySlotType::Soft);
  Tools().AddBattery("weak", 2);
  Tools().AddBattery("strong", 2);
  Rebuild();
  // Both weak batteries and one strong one fill the Start slots. The second strong one has no open
  // slot left and is drawn on the closed Extra slot.
  EXPECT_EQ(Row(), (Names{"Start closed battery_weak", "Start closed battery_weak", "Start closed battery_strong",
                          "Hard closed slot_closed", "Hard closed slot_closed", "Soft closed slot_closed",
                          "Soft closed slot_closed", "Soft closed slot_closed", "StartOffer closed slot_closed",
                          "Extra closed battery_strong"}));
  // Shown, the Extra group is open: the fourth battery takes its slot as a free one.
  Mediator().Show();
  const Names row = Row();
  ASSERT_EQ(row.size(), 10u);
  EXPECT_EQ(row[3], "Extra closed battery_strong");
  // Exactly one: the battery that now has a slot of its own must not be drawn a second time as a
  // leftover.
  EXPECT_EQ(std::count(row.begin(), row.end(), "Extra closed battery_strong"), 1);
}

// The offer depends on which groups still have closed slots and not on the slot pressed. The cases
// build on each other, so their order matters.
TEST_F(InventorySlotsTest, AClosedSlotOffersSoftThenHardThenTheStarterKit) {
  std::vector<std::string> panels;
  auto offerWindow = std::make_shared<testing::FakePanel>(GuiPanelID::Offer, panels);
  container.RegisterInstance<IGuiPanel>(offerWindow, "Offer");
  auto offers = std::make_shared<testing::InventoryNeighbours>();
  container.RegisterInstance<online::IOfferMediator>(offers);
  Start();
  // Drops what the panel recorded during the start, so the final check sees the shows caused by
  // presses.
  panels.clear();
  Mediator().Show();
  struct Case {
    const char* what;
    std::vector<BatterySlotType> opened;
    BatterySlotType pressed;
    std::string alert;
    Names offerCalls;
  };
  // Groups opened by one case stay open for the next: the second has Soft open, the third Soft and
  // Hard, which leaves the starter kit.
  for (const Case& c : {Case{"soft first, whatever is pressed", {}, BatterySlotType::Hard, "Spend 100 coins?", {}},
                        Case{"then hard", {BatterySlotType::Soft}, BatterySlotType::Hard, "Spend 5 crystals?", {}},
                        Case{"then the starter kit", {BatterySlotType::Hard}, BatterySlotType::StartOffer, "",
                             {"start kit"}}}) {
    for (BatterySlotType type : c.opened) SlotGroups().UnlockSlot(type, 0);
    Press(c.pressed);
    if (!c.alert.empty()) {
      EXPECT_TRUE(IsActive(kAlert)) << c.what;
      EXPECT_EQ(AlertMessage(), c.alert) << c.what;
      // Closes the alert so that the next case does not find it still open.
      ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
    } else {
      EXPECT_FALSE(IsActive(kAlert)) << c.what;
    }
    EXPECT_EQ(offers->calls, c.offerCalls) << c.what;
  }
  EXPECT_EQ(panels, (Names{"show Offer"}));
  // Every group open: a press has nothing to offer.
  SlotGroups().UnlockSlot(BatterySlotType::StartOffer, 0);
  int offered = 0;
  for (auto* event : {&View().SoftSlotClicked, &View().HardSlotClicked, &View().StartKitClicked})
    *event += [&] { ++offered; };
  // Called directly, as Press() would fail the test when there is no closed slot to press.
  View().SuggestSlotAction();
  EXPECT_EQ(offered, 0);
}

TEST_F(InventorySlotsTest, WithoutTheOffersTheStarterKitDoesNothingAndSaysSoOnce) {
  Start();
  // With Soft and Hard open, the starter kit is the next thing to offer, so the presses below
  // reach it.
  for (BatterySlotType type : {BatterySlotType::Soft, BatterySlotType::Hard}) SlotGroups().UnlockSlot(type, 0);
  Mediator().Show();
  Press(BatterySlotType::StartOffer);
  Press(BatterySlotType::StartOffer);
  EXPECT_EQ(Logged(LogLevel::Info, "[Phone] OfferMediator is not built yet: the starter kit does nothing"), 1u);
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(InventorySlotsTest, AConfirmedSlotIsPaidAndOpenedAndAShortBalanceOpensNothing) {
  Start();
  // Enough for one slot at 100 but not for two: the first purchase leaves 50.
  SetSoft(150);
  Mediator().Show();
  Press(BatterySlotType::Soft);
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft), 50);
  EXPECT_EQ(SlotGroups().GetOpenSlotsCount(BatterySlotType::Soft), 2);
  const Names row = Row();
  EXPECT_EQ(std::count(row.begin(), row.end(), "Soft open slot_open"), 2) << "the row follows the collection";

  // One of the three Soft slots is still closed, so the same price is asked again, now against a
  // balance of 50.
  Press(BatterySlotType::Soft);
  EXPECT_EQ(AlertMessage(), "Spend 100 coins?");
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_TRUE(IsActive(kAlert));
  EXPECT_EQ(AlertMessage(), "Not enough coins!");
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft), 50);
  EXPECT_EQ(SlotGroups().GetOpenSlotsCount(BatterySlotType::Soft), 2);
}

}  // namespace
}  // namespace ui
