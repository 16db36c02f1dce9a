// The saved states of the Tool and Decor booths over the packaged slot database.

#include "shops/shops_slots_model.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"
#include "trade_fixture.h"

namespace shops {
namespace {

using engine::LogLevel;
using testing::Lines;

using testing::At;

// Checks how the booth model fills, changes and reads the saved slot states, with slot IDs taken
// from the packaged database and a clock set by hand. The model is a singleton built at the first
// Slots() call, so a test that wants it to find stored data writes to State() before that call.
// From then on the model and the tests work on the same state objects, and what one writes the
// other reads at once.
class ShopsSlotsModelTest : public testing::TradeFixture {
 protected:
  ShopsSlotsModelTest()
      : TradeFixture([](std::string& text) {
          // Hour 4 instead of the packaged 3 shows that the refresh hour is read from the
          // settings. Replace throws when the text is absent, so a changed packaged value stops
          // the tests at set-up.
          testing::Replace(text, R"("_slotsRefreshHourUTC": 3)", R"("_slotsRefreshHourUTC": 4)");
        }) {
    clock->now = At("2026-05-01T00:10:00Z");
    container.RegisterSingletonAs<ShopsSlotsModel, IShopsSlotsModel>();
  }
  ShopsSlotsModel& Slots() { return *container.Resolve<ShopsSlotsModel>(); }
  std::vector<std::int32_t> Ids(ShopSlotType type) { return container.Resolve<ShopSlotsDB>()->GetSlotIDsByType(type); }
};

TEST_F(ShopsSlotsModelTest, ANewGameHasToolBoothsOnSaleAndDecorBoothsDue) {
  Slots();
  ASSERT_EQ(State().ToolShopSlotStates.size(), Ids(ShopSlotType::Tool).size());
  ASSERT_EQ(State().DecorShopSlotStates.size(), Ids(ShopSlotType::Decor).size());
  for (const auto& tool : State().ToolShopSlotStates) {
    // The refresh falls on the next calendar day, not at the nearest 04:00: at 00:10 on 1 May the
    // same day's 04:00 is still ahead, yet 2 May is stored.
    EXPECT_EQ(tool->RefreshTimestamp, At("2026-05-02T04:00:00Z"));
    EXPECT_FALSE(tool->SoldOut);
  }
  for (const auto& decor : State().DecorShopSlotStates) {
    // Midnight of the current day is already ten minutes past, which makes a new Decor booth due
    // at once.
    EXPECT_EQ(decor->RefreshTimestamp, At("2026-05-01T00:00:00Z"));
    EXPECT_FALSE(decor->SoldOut);
    EXPECT_EQ(decor->WareID, "");
  }
  // Compares addresses: the getter hands out the stored object itself, so a change made through it
  // is a change to the saved state.
  EXPECT_EQ(Slots().GetToolShopSlotState(Ids(ShopSlotType::Tool)[0]), State().ToolShopSlotStates[0].get());
  EXPECT_EQ(Slots().GetDecorShopSlotState(Ids(ShopSlotType::Tool)[0]), nullptr);
  EXPECT_EQ(container.Resolve<IShopsSlotsModel>().get(), &Slots());
}

TEST_F(ShopsSlotsModelTest, OnlyToolAndDecorBoothsTakeSoldOutMarksWaresAndRefreshes) {
  const std::int32_t tool = Ids(ShopSlotType::Tool)[0];
  const std::int32_t decor = Ids(ShopSlotType::Decor)[0];
  const std::int32_t infinite = Ids(ShopSlotType::Infinite)[0];
  Slots();
  // Comparing the whole state as JSON catches a stray write to any serialized field, not just to
  // the booth that was addressed.
  const auto before = app::JsonUtils::GetJsonString(State());
  Slots().SetSlotSoldOut(infinite, true);
  Slots().SetDecorSlotWare(infinite, "frame_oak");
  // A Tool booth has a saved state but takes no ware, so this call must be as much without effect
  // as the ones on the Infinite booth.
  Slots().SetDecorSlotWare(tool, "frame_oak");
  Slots().UpdateSlotRefreshTimestamp(infinite);
  EXPECT_EQ(app::JsonUtils::GetJsonString(State()), before);

  clock->now = At("2026-05-03T23:30:00Z");
  Slots().SetSlotSoldOut(tool, true);
  Slots().SetSlotSoldOut(decor, true);
  Slots().SetDecorSlotWare(decor, "frame_birch");
  Slots().UpdateSlotRefreshTimestamp(tool);
  Slots().UpdateSlotRefreshTimestamp(decor);
  EXPECT_TRUE(Slots().GetToolShopSlotState(tool)->SoldOut);
  EXPECT_TRUE(Slots().GetDecorShopSlotState(decor)->SoldOut);
  EXPECT_EQ(Slots().GetDecorShopSlotState(decor)->WareID, "frame_birch");
  EXPECT_EQ(Slots().GetToolShopSlotState(tool)->RefreshTimestamp, At("2026-05-04T04:00:00Z"));
  EXPECT_EQ(Slots().GetDecorShopSlotState(decor)->RefreshTimestamp, At("2026-05-04T04:00:00Z"));
  log.Clear();
  // An ID outside the slot database is logged as an error, while the Infinite booth above is a
  // known slot that is merely left alone.
  Slots().SetSlotSoldOut(999, true);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find shop slot with ID=999"}));
}

TEST_F(ShopsSlotsModelTest, DisplayedDecorationsAreListedPerBoothAndTakenOffTheFirstBoothOnly) {
  Slots();
  auto& booths = State().DecorShopSlotStates;
  ASSERT_GE(booths.size(), 5u);
  booths[0]->WareID = "frame_oak";
  booths[1]->WareID = "frame_oak";
  booths[2]->WareID = "frame_birch";
  // A sold-out booth no longer displays its ware, so frame_birch must be missing from the Frame
  // list below.
  booths[2]->SoldOut = true;
  booths[3]->WareID = "vase_blue";
  booths[4]->WareID = "vanished";
  log.Clear();
  // The list has one entry per booth, so frame_oak appears twice. The unknown ware "vanished" is
  // logged and skipped without ending the walk.
  EXPECT_EQ(Slots().GetSpawnedDecorWares(DecorType::Frame), (Lines{"frame_oak", "frame_oak"}));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't find item with ID=vanished", "Can't find item with ID=vanished in items database!"}));
  EXPECT_EQ(Slots().GetSpawnedDecorWares(DecorType::Vase), (Lines{"vase_blue"}));

  Slots().RemoveDecorItemIfPossible("frame_oak");
  EXPECT_EQ(booths[0]->WareID, "");
  EXPECT_TRUE(booths[0]->SoldOut);
  EXPECT_EQ(booths[1]->WareID, "frame_oak");
  EXPECT_FALSE(booths[1]->SoldOut);
  // Booth 0 now holds an empty ware, so an empty ID must not be taken as a match for it.
  Slots().RemoveDecorItemIfPossible("");
  Slots().RemoveDecorItemIfPossible("vase_clay");
  EXPECT_FALSE(booths[3]->SoldOut);
  EXPECT_EQ(Slots().GetSpawnedDecorWares(DecorType::Frame), (Lines{"frame_oak"}));
}

TEST_F(ShopsSlotsModelTest, ANullStoredWareReadsAsNoneAndAReplacingStateGainsItsBooths) {
  auto stored = std::make_shared<DecorShopSlotState>();
  stored->SlotID = Ids(ShopSlotType::Decor)[0];
  stored->WareID = core::NullableString::Null();
  // Stored before the first Slots() call, because the null ware is repaired while the model
  // starts.
  State().DecorShopSlotStates.push_back(stored);
  Slots();
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"[ShopsSlotsModel] Stored booth " + std::to_string(stored->SlotID) + " has a null ware; read as none"}));
  EXPECT_FALSE(stored->WareID.IsNull());
  // The stored booth counts as one of the design's booths: only the missing ones are added, with
  // no second state for its ID.
  EXPECT_EQ(State().DecorShopSlotStates.size(), Ids(ShopSlotType::Decor).size());
  State().ToolShopSlotStates.clear();
  State().DecorShopSlotStates.clear();
  // Raising the event is what makes the running model fill the emptied lists again.
  save->StateReplaced().Raise();
  EXPECT_EQ(State().ToolShopSlotStates.size(), Ids(ShopSlotType::Tool).size());
  EXPECT_EQ(State().DecorShopSlotStates.size(), Ids(ShopSlotType::Decor).size());
}

}  // namespace
}  // namespace shops
