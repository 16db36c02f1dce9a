// The booth visitors over the packaged design data: which ware a refreshing booth picks, how an entered shop
// dresses its booths and what a tapped booth offers in the quantity dialog.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/models/tools_model.h"
#include "engine/node.h"
#include "progress/empty_season_consumables_model.h"
#include "shops/shop_slot.h"
#include "shops/shop_slots_open_controller.h"
#include "shops/shop_slots_setup_controller.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_fixture.h"

namespace shops::testing {
namespace {

// A consumable of each listed kind held, bought for the given currency.
struct HeldConsumables final : progress::ISeasonConsumablesModel {
  // Tests fill and clear this map directly. Holding a consumable and its currency are both read
  // from it, so the two answers cannot disagree.
  std::map<progress::SeasonConsumableType, app::CurrencyType> held;
  bool HasConsumable(progress::SeasonConsumableType type) const override { return held.contains(type); }
  const progress::SeasonConsumable* GetSeasonConsumableByType(progress::SeasonConsumableType) const override {
    return nullptr;
  }
  std::int32_t GetConsumableIntChance(progress::SeasonConsumableType) const override { return 0; }
  std::optional<std::int32_t> GetConsumableParameter(progress::SeasonConsumableType) const override { return {}; }
  std::optional<core::DateTime> GetExpireTime(progress::SeasonConsumableType) const override { return {}; }
  // Empty when the kind is not held, which is different from being held for some currency.
  std::optional<app::CurrencyType> GetConsumableCurrency(progress::SeasonConsumableType type) const override {
    auto it = held.find(type);
    return it == held.end() ? std::nullopt : std::optional(it->second);
  }
  const progress::SeasonConsumable* IsSeasonConsumable(std::string_view) const override { return nullptr; }
  engine::Event<>& ConsumableChanged() override { return changed; }
  engine::Event<> changed;
};

// Registers the booth models and controllers on top of the trade fixture, resolves each controller
// once and records what is offered through SlotOpened. Tests choose wares through the availability
// controller, dress a booth through the setup controller and tap it through the open controller,
// all sharing one slots model.
struct BoothVisitorsTest : TradeFixture {
  BoothVisitorsTest() {
    container.RegisterSingleton<app::ToolsModel>();
    container.RegisterSingleton<ShopsModel>();
    container.RegisterSingleton<ShopsSlotsModel>();
    container.RegisterSingleton<ShopWaresAvailabilityController>();
    container.RegisterSingleton<ShopSlotsSetupController>();
    container.RegisterSingleton<ShopSlotsOpenController>();
    wares = container.Resolve<ShopWaresAvailabilityController>();
    setup = container.Resolve<ShopSlotsSetupController>();
    open = container.Resolve<ShopSlotsOpenController>();
    slots = container.Resolve<ShopsSlotsModel>();
    // The ware is copied, so a recorded offer keeps its values whatever happens to the shared
    // object later.
    open->SlotOpened += [this](std::int32_t id, std::shared_ptr<ShopWare> ware, std::int32_t stock) {
      opened.push_back({id, *ware, stock});
    };
    // Drops what building the controllers may have logged, so the error checks see messages from
    // the test itself.
    log.Clear();
  }

  template <class T>
  const T& Definition(std::int32_t id) {
    // The cast to a reference throws if the slot is of another kind, so a changed slot id in the
    // packaged data fails at once and is not read as the wrong type.
    return dynamic_cast<const T&>(*container.Resolve<ShopSlotsDB>()->GetShopSlotById(id));
  }
  ShopSlot& Booth() {
    // One booth is created on first use and then reused, so repeated setups also have to clear
    // what the previous one showed.
    if (!booth) booth = world.CreateNode("Booth")->AddComponent<ShopSlot>();
    return *booth;
  }
  void Show(std::int32_t slot, const std::string& ware) { slots->SetDecorSlotWare(slot, ware); }
  std::int32_t AtticFrameSlots() {
    // Both lookups throw when the level or the decor type has no entry, so a gap in the data
    // cannot pass as zero slots.
    const int level = container.Resolve<attic::IAtticModel>()->Level();
    return container.Resolve<app::AtticSlotCountDB>()->SlotCounts().at(level).at(DecorType::Frame);
  }
  // The wares booth 10 picks over many draws.
  std::set<std::string> Picks() {
    // Gathers the distinct picks over 40 fixed seeds, so the random choice gives the same set on
    // every run. When no ware qualifies the set holds one empty string, not nothing.
    std::set<std::string> picked;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      engine.GetRandom().SetSeed(seed);
      picked.insert(wares->GetWareId(Definition<DecorShopSlotDefinition>(10)));
    }
    return picked;
  }

  struct Opened {
    std::int32_t slot;
    ShopWare ware;
    std::int32_t stock;
  };
  std::shared_ptr<ShopWaresAvailabilityController> wares;
  std::shared_ptr<ShopSlotsSetupController> setup;
  std::shared_ptr<ShopSlotsOpenController> open;
  std::shared_ptr<ShopsSlotsModel> slots;
  std::vector<Opened> opened;
  ShopSlot* booth = nullptr;
};

// Booths 10 and 11 of the photo shop show soft frames: the packaged ones are frame_oak and frame_birch.
TEST_F(BoothVisitorsTest, ADecorBoothPicksOnlyAFrameNotOnDisplayNotFullInTheAtticAndNotReserved) {
  struct Case {
    const char* name;
    std::string booth10;
    std::string booth11;
    // A running total over the cases, not a number to buy in this one.
    int oaksInAttic;
    bool birchReserved;
    std::set<std::string> picks;
  };
  const int full = AtticFrameSlots();
  // The case one below full needs at least one slot, or its count would be negative.
  ASSERT_GT(full, 0);
  const std::vector<Case> cases = {
      {"both free", "", "", 0, false, {"frame_oak", "frame_birch"}},
      {"not the booth's own last ware", "frame_birch", "", 0, false, {"frame_oak"}},
      {"not one shown in another booth", "", "frame_oak", 0, false, {"frame_birch"}},
      {"never a league reward", "", "", 0, true, {"frame_oak"}},
      {"nothing left", "frame_birch", "frame_oak", 0, false, {""}},
      {"held fewer times than the attic has slots", "", "", full - 1, false, {"frame_oak", "frame_birch"}},
      {"not one the attic is full of", "", "", full, false, {"frame_birch"}},
  };
  // Kept outside the loop because bought frames stay in the attic from case to case. If the attic
  // had 4 frame slots, the case before last would buy 3 and the last one 1 more.
  int held = 0;
  Give(10000, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both booths are set in every case, with an empty id clearing what the previous case
    // displayed.
    Show(10, c.booth10);
    Show(11, c.booth11);
    for (; held < c.oaksInAttic; ++held) ASSERT_TRUE(Trade().TryBuy("frame_oak", 1, true, false, 0));
    ASSERT_EQ(held, c.oaksInAttic) << "cases run in rising attic counts";
    // Cleared first so that the reservation lasts for a single case.
    seasons->leagues.clear();
    if (c.birchReserved) seasons->leagues.push_back({app::League{}, {app::Entity{"frame_birch", {}}}});
    EXPECT_EQ(Picks(), c.picks);
  }
}

TEST_F(BoothVisitorsTest, WithoutAnAtticSlotCountEveryHeldDecorationIsExceptedWithAnError) {
  Give(100, 0);
  ASSERT_TRUE(Trade().TryBuy("frame_birch", 1, true, false, 0));
  // An empty table stands in for the packaged one, so no slot count can be found. A single held
  // frame is then enough to be excepted, rather than being offered without a limit.
  wares->AtticSlotCountDb = std::make_shared<app::AtticSlotCountDB>();
  EXPECT_EQ(wares->GetDecorExceptionsList(DecorType::Frame), std::vector<std::string>{"frame_birch"});
  const int level = container.Resolve<attic::IAtticModel>()->Level();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error,
                                    "No attic slot count for level " + std::to_string(level) + " and Frame"));
}

TEST_F(BoothVisitorsTest, AToolBoothOffersTheNextLevelOnlyFromLevelOneAndAChargeToolNeedsAnActiveShop) {
  auto tools = container.Resolve<app::ToolsModel>();
  const auto& camera = Definition<ToolShopSlotDefinition>(3);
  const auto& sickle = Definition<ToolShopSlotDefinition>(4);
  tools->CameraLevel(1);
  tools->SickleLevel(1);
  EXPECT_EQ(wares->GetWareId(camera), "CameraLevel2");
  EXPECT_EQ(wares->GetWareId(sickle), "SickleLevel2");
  // At level 2 or beyond it these booths have nothing further to sell, and an empty id stands for
  // that without being an error.
  tools->CameraLevel(2);
  tools->SickleLevel(3);
  EXPECT_EQ(wares->GetWareId(camera), "");
  EXPECT_EQ(wares->GetWareId(sickle), "");
  // Slot 5 holds a charge tool, whose ware depends on the shop being visited. None is entered in
  // this test, so the id is empty and an error is logged.
  EXPECT_EQ(wares->GetWareId(Definition<ToolShopSlotDefinition>(5)), "");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "No active shop; no ware for tool slot 5"));
}

TEST_F(BoothVisitorsTest, AnInfiniteBoothShowsOnlyABatteryAndOffersWhatTheWalletAndTodaysAllowanceLet) {
  const auto& battery = Definition<InfiniteShopSlotDefinition>(1);
  ASSERT_EQ(battery.ItemID(), "battery_small");
  ASSERT_EQ(battery.StackQuantity(), 10);
  setup->Setup(&Booth(), battery);
  EXPECT_TRUE(Booth().IsActive());
  ASSERT_NE(Booth().WareModel(), nullptr);
  EXPECT_NEAR(Booth().WareModel()->GetTransform().GetLocalEulerAngles().y, 270.f, 1e-3f);

  // The wallet affords 5 batteries, and 3 more may be bought for soft currency today.
  Give(5 * 25, 0);
  // One battery is already counted for today, dated by the test clock so that it is not taken as
  // an older day's. The offer is the smaller of the two limits: the wallet allows 125 / 25 = 5,
  // the allowance 3, so the quantity is 3.
  Tools().BatteriesBoughtWithSoft = {clock->now, 1};
  open->Open(battery);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].slot, 1);
  EXPECT_EQ(opened[0].ware.ID, "battery_small");
  EXPECT_EQ(opened[0].ware.Quantity, 3);
  EXPECT_EQ(opened[0].ware.Price, 25);
  EXPECT_EQ(opened[0].ware.Stars, 1);
  // The stock is the booth's stack size and is not lowered by the wallet or the allowance.
  EXPECT_EQ(opened[0].stock, 10);

  // Works on a copy, leaving the packaged definition unchanged. The same booth has just shown a
  // battery, so the setup must also remove that model.
  InfiniteShopSlotDefinition frames = battery;
  frames.ItemID("frame_oak");
  setup->Setup(&Booth(), frames);
  EXPECT_FALSE(Booth().IsActive()) << "an Infinite booth with anything but a battery stays empty";
  EXPECT_EQ(Booth().WareModel(), nullptr);
}

TEST_F(BoothVisitorsTest, ADecorBoothWithAnUnknownWareOpensNothingAndOnePriceAboveTheWalletOffersNone) {
  Show(10, "nope");
  // An unknown id is logged and no offer is raised, so the dialog never receives a ware without
  // data.
  open->Open(Definition<DecorShopSlotDefinition>(10));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Can't find item with ID=nope in items database!"));
  Show(10, "frame_oak");
  // 39 is below the price of one frame. The booth still opens, with a quantity of 0, so the player
  // can see the ware without being able to buy it.
  Give(39, 0);
  open->Open(Definition<DecorShopSlotDefinition>(10));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].ware.Quantity, 0);
  EXPECT_EQ(opened[0].stock, 1);
  // A sold-out booth is left as it stands; an empty one is hidden.
  setup->Setup(&Booth(), Definition<DecorShopSlotDefinition>(10));
  ASSERT_TRUE(Booth().IsActive());
  // Being sold out is looked at before the missing ware: with the flag set the booth stays visible
  // although its ware is cleared next. Without the flag the same empty slot is hidden.
  slots->SetSlotSoldOut(10, true);
  Show(10, "");
  setup->Setup(&Booth(), Definition<DecorShopSlotDefinition>(10));
  EXPECT_TRUE(Booth().IsActive());
  slots->SetSlotSoldOut(10, false);
  setup->Setup(&Booth(), Definition<DecorShopSlotDefinition>(10));
  EXPECT_FALSE(Booth().IsActive());
  EXPECT_EQ(Booth().WareModel(), nullptr);
}

TEST_F(BoothVisitorsTest, ASeasonBoothShowsOnlyWhileTheSeasonIsOpenToAHolderOfASoftBoughtConsumable) {
  // Replaces the model the setup controller was resolved with, and the test keeps its own pointer
  // so it can change what is held between cases.
  auto held = std::make_shared<HeldConsumables>();
  setup->SeasonConsumablesModel = held;
  const auto& bait = Definition<SeasonShopSlotDefinition>(7);
  struct Case {
    const char* name;
    bool season;
    // No value means the bait is not held at all.
    std::optional<app::CurrencyType> bought;
    bool shown;
  };
  for (const Case& c : {Case{"offline: no season", false, app::CurrencyType::Soft, false},
                        Case{"open, not held", true, std::nullopt, false},
                        Case{"open, bought for hard currency", true, app::CurrencyType::Hard, false},
                        Case{"open, bought for soft currency", true, app::CurrencyType::Soft, true}}) {
    SCOPED_TRACE(c.name);
    // The season record and the open flag change together, so the cases cover no season and an
    // open one.
    seasons->season = c.season ? std::optional(app::Season{}) : std::nullopt;
    seasons->open = c.season;
    // Emptied for every case, or the bait from the previous case would still count as held.
    held->held.clear();
    if (c.bought) held->held[progress::SeasonConsumableType::Bait] = *c.bought;
    setup->Setup(&Booth(), bait);
    EXPECT_EQ(Booth().IsActive(), c.shown);
    // The model has to follow the visibility: a hidden booth must not keep a ware from an earlier
    // setup.
    EXPECT_EQ(Booth().WareModel() != nullptr, c.shown);
  }
}

}  // namespace
}  // namespace shops::testing
