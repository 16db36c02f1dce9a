// The hard-currency shop window over its packaged templates: which wares each shop lists and how many, the
// tap with the season checks, and a purchase delivered into the attic storage.

#include "shops/windows/hard_shop_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/definitions/attic_slot_count_db.h"
#include "attic/attic_slots.h"
#include "attic/storage.h"
#include "collecting/charge_tools_fixture.h"
#include "collecting/charge_tools_model.h"
#include "shop_2d_fixture.h"
#include "shops/shops_model.h"

namespace shops {
namespace {

using Lines = std::vector<std::string>;

// The attic at a level the test sets.
struct LevelledAttic final : attic::IAtticModel {
  // Two is the level most cases rely on. The stock table gives it four frame slots, and a level
  // the table lacks, such as 7, gives a stock of 0.
  int level = 2;
  std::shared_ptr<attic::IAtticSlots> slots;
  std::shared_ptr<attic::IStorage> storage;
  int Level() const override { return level; }
  const std::shared_ptr<attic::IAtticSlots>& AtticSlots() const override { return slots; }
  const std::shared_ptr<attic::IStorage>& Storage() const override { return storage; }
};

// The season consumables from the design data, with the kinds the test says are held.
struct HeldConsumables final : progress::ISeasonConsumablesModel {
  // Null until the test fixture's constructor fills it from the container. The two lookups
  // dereference it unchecked, so they must not run earlier.
  std::shared_ptr<progress::SeasonConsumablesDb> db;
  std::set<progress::SeasonConsumableType> held;
  engine::Event<> changed;
  bool HasConsumable(progress::SeasonConsumableType type) const override { return held.contains(type); }
  const progress::SeasonConsumable* GetSeasonConsumableByType(progress::SeasonConsumableType type) const override {
    return db->GetByType(type);
  }
  // The remaining queries give neutral answers: no chance, no parameter, no expiry and no
  // currency. Stock in these tests therefore depends on the held set and the design data alone.
  std::int32_t GetConsumableIntChance(progress::SeasonConsumableType) const override { return 0; }
  std::optional<std::int32_t> GetConsumableParameter(progress::SeasonConsumableType) const override { return {}; }
  std::optional<core::DateTime> GetExpireTime(progress::SeasonConsumableType) const override { return {}; }
  std::optional<app::CurrencyType> GetConsumableCurrency(progress::SeasonConsumableType) const override { return {}; }
  const progress::SeasonConsumable* IsSeasonConsumable(std::string_view id) const override { return db->GetById(id); }
  engine::Event<>& ConsumableChanged() override { return changed; }
};

// Adds the hard-currency window to the 2D shop fixture. That base is constructed first, so its
// provider, container and save exist when the members and the constructor below use them. Tests
// change the attic, consumables and clock through the pointers kept here, also after the interface
// has started.
class HardShopTest : public ::testing::Test, protected testing::Shop2DFixture {
 protected:
  static constexpr const char* kShop = "NewGuiRoot(Clone)/HardShop/HardShop";

  std::shared_ptr<LevelledAttic> attic = std::make_shared<LevelledAttic>();
  // AtticSlots gets this map's address, so the map has to live as long as the slots are used. The
  // shop's stock is not decided by it alone: with the map unchanged, attic level 7 still yields no
  // frames.
  attic::SlotCounts slotCounts{{DecorType::Frame, 4}, {DecorType::Vase, 4}};
  std::shared_ptr<HeldConsumables> consumables = std::make_shared<HeldConsumables>();
  std::shared_ptr<collecting::testing::ManualGameClock> clock = std::make_shared<collecting::testing::ManualGameClock>();
  int refreshes = 0;

  // The base constructors have registered the consumables data by now, which is why it can be
  // resolved here. The registrations stay in the constructor so that they are in place before a
  // test calls StartInterface.
  HardShopTest() {
    provider->HardShop = app::NodeCacheLink("Prefabs/UI/HardShop");
    provider->HardShopWare = app::NodeCacheLink("Prefabs/UI/HardShopWare");
    consumables->db = container.Resolve<progress::SeasonConsumablesDb>();
    // The attic mediator reads and delivers through the model's slots and storage, over the game state's
    // records.
    attic->slots = std::make_shared<attic::AtticSlots>(&save->state.SlotItems, &slotCounts, &save->state.SlotCollectiblesSet);
    attic->storage = std::make_shared<attic::Storage>(save->state.StorageItems);
    container.RegisterInstance(app::DefinitionAsset::Load<app::AtticSlotCountDB>("Definitions/AtticSlotCountDB"));
    container.RegisterInstance<attic::IAtticModel, LevelledAttic>(attic);
    container.RegisterInstance<progress::ISeasonConsumablesModel, HeldConsumables>(consumables);
    // A clock the test holds lets a purchase's delivery time be compared for equality with
    // clock->now, without a tolerance.
    container.RegisterInstance<app::ICurrentTimeProvider, collecting::testing::ManualGameClock>(clock);
    container.RegisterSingleton<collecting::ChargeToolsModel>();
    container.RegisterSingletonAs<ShopsModel, IShopsModel>();
    ui::RegisterPanel<HardShopMediator>(container, ui::GuiPanelID::HardShop);
  }

  HardShopMediator& HardShop() { return Get<HardShopMediator>(); }
  // Writes the level straight into the matching saved records and skips null entries. With no
  // record for the shop it changes nothing, so the tests that use it read the level back through
  // the shops model before deriving expectations.
  void SetShopLevel(ShopID shop, std::int32_t level) {
    for (auto& state : save->state.ShopStates)
      if (state && state->ID == shop) state->Level = level;
  }
  // Shown, and one frame for the list to lay out its entries where the finger finds them.
  void Open(int shop) {
    // The shop number travels in the GUI root's temporary integer, so it must be set before Show;
    // otherwise the window would open for whatever number was left there.
    Root().IntTemp(shop);
    Root().Show(ui::GuiPanelID::HardShop);
    Frame();
  }
  // "id price×stock" of every entry, in order.
  Lines Listed() {
    // The price is what the label draws, while the stock comes from the ware behind the cell. One
    // string thus checks both the drawing and the data, and the vector's order checks the
    // sequence.
    Lines entries;
    for (HardShopWareView* cell : HardShop().View()->Cells())
      entries.push_back(cell->GetNode().GetName() + " " + cell->_priceLabel->GetText() + "x" +
                        std::to_string(cell->Ware()->Quantity));
    return entries;
  }
  // Takes the price from TradeHelper instead of a literal, so a new price in the design data does
  // not break the list tests. Only the stock is spelled out by the test.
  std::string Entry(const std::string& id, int stock) {
    return id + " " + std::to_string(Get<TradeHelper>().GetHardShopPrice(id)) + "x" + std::to_string(stock);
  }
  // Record ids are numbered from _0 on each call, so a second call for the same item overwrites
  // instead of adding: Store("frame_oak", 1) and then Store("frame_oak", 2) leave two records, not
  // three. Zero times stores nothing.
  void Store(const std::string& itemId, int times) {
    for (int i = 0; i < times; ++i) {
      auto item = std::make_shared<attic::CustStorageItem>();
      item->StorageId = itemId + "_" + std::to_string(i);
      item->ItemId = itemId;
      save->state.StorageItems[item->StorageId] = item;
    }
  }
  // Counts by the item's id, not the record's key, because delivered items need not follow the key
  // pattern used by Store. Null records count as zero.
  int Stored(const std::string& itemId) {
    int count = 0;
    for (const auto& [id, item] : save->state.StorageItems) count += item && item->ItemId == itemId ? 1 : 0;
    return count;
  }
  // A cell's node is named after its ware's id, which makes the path predictable. The part is the
  // child to tap, such as Buy or Picture.
  std::string Cell(const std::string& id, const char* part) { return std::string(kShop) + "/Scroll/Content/" + id + "/" + part; }
};

TEST_F(HardShopTest, ThePhotoShopListsTheDonatableFramesTheAtticStillHasRoomFor) {
  // One oak frame held leaves 4 - 1 = 3 on offer. Four silver frames leave 4 - 4 = 0, and a ware
  // without stock is left out instead of being listed with x0.
  Store("frame_oak", 1);
  Store("frame_silver", 4);
  StartInterface();
  EXPECT_EQ(Faults(), Lines{}) << "the packaged templates read cleanly";
  // Subscribed before the window opens, so the count of 1 below covers the rebuild that opening
  // causes.
  HardShop().Refresh.Subscribe([this] { ++refreshes; });
  Open(1);
  EXPECT_TRUE(IsActive(kShop));
  // Level 2 of the attic has 4 frame slots; frame_birch is not donatable.
  EXPECT_EQ(Listed(), (Lines{Entry("frame_oak", 3), Entry("frame_gold", 4)}));
  EXPECT_EQ(refreshes, 1);
}

TEST_F(HardShopTest, ALeagueRewardIsLeftOutOfTheListAndCannotBeBought) {
  // The reward is set before the interface starts. Without it this shop also lists frame_silver
  // between oak and gold, as the purchase test shows.
  seasons->leagues.push_back({app::League{}, {app::Entity{"frame_silver", {}}}});
  StartInterface();
  Give(0, 100);
  Open(1);
  EXPECT_EQ(Listed(), (Lines{Entry("frame_oak", 4), Entry("frame_gold", 4)}));
  // There is no cell to tap for a ware left out of the list, so the confirmation is called
  // directly. This checks that the refusal does not depend on the list hiding the ware.
  HardShop().OnTransactionConfirmed("frame_silver", 1, ShopTransactionType::Buy);
  EXPECT_EQ(Stored("frame_silver"), 0) << "the trade model refuses it";
  EXPECT_EQ(save->state.CurrencyState.CurrencyHard, 100);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "Item with ID=frame_silver is reserved for a league reward!"), 1u);
}

TEST_F(HardShopTest, AShopNumberThatIsNoShopListsNothing) {
  StartInterface();
  // The other tests open shops 0, 1 and 3. Here 4 lies just past them, -1 lies below the range and
  // 9 far above it.
  for (int number : {9, -1, 4}) {
    SCOPED_TRACE(number);
    Open(number);
    EXPECT_EQ(HardShop().Shop(), std::nullopt);
    EXPECT_EQ(Listed(), Lines{});
  }
  EXPECT_EQ(save->saves, 0);
}

TEST_F(HardShopTest, TheMainShopListsTheChargeablesOnSaleAtItsLevel) {
  StartInterface();
  SetShopLevel(ShopID::Main, 1);
  Give(0, 250);
  Open(0);
  const std::int32_t level = Get<IShopsModel>().GetShopLevel(ShopID::Main);
  auto& tools = Get<collecting::ChargeToolsModel>();
  Lines expected;
  // These ids are candidates in the order the window must list them, the small battery first and
  // the large one last. A ware on sale but absent here, or listed in another order, fails the
  // comparison.
  for (const char* id : {"battery_small", "Camera0Soft", "Camera1Soft", "Camera2Soft", "Camera0Hard", "Camera1Hard",
                         "Tool0Soft", "Tool1Soft", "Tool0Hard", "battery_large"}) {
    // Batteries and tools have separate sale checks at a shop level, so the kind must be settled
    // before the right one is asked.
    const bool battery = tools.IsChargeable<collecting::Battery>(id);
    if (battery ? tools.IsBatteryHardSellable(level, id) : tools.IsChargeToolHardSellable(level, id))
      expected.push_back(id);
  }
  Lines listed;
  for (HardShopWareView* cell : HardShop().View()->Cells()) listed.push_back(cell->Ware()->ID);
  EXPECT_EQ(listed, expected);
  EXPECT_FALSE(listed.empty()) << "the packaged shop sells something at its first level";
}

TEST_F(HardShopTest, ABatteryIsOfferedWhatTheWalletAffordsAndAtLeastOnce) {
  StartInterface();
  SetShopLevel(ShopID::Main, 1);
  Open(0);
  const std::int32_t level = Get<IShopsModel>().GetShopLevel(ShopID::Main);
  // A guard for the cases below: if the battery were not on sale at this level, their stocks would
  // say nothing about the wallet.
  ASSERT_TRUE(Get<collecting::ChargeToolsModel>().IsBatteryHardSellable(level, "battery_small"));
  struct Case {
    std::int32_t hard, stock;
  };
  // At a price of 10, a wallet of 250 affords 25. With 5 or 0 the division gives 0 and the stock
  // is raised to 1, so the battery stays listed. With 5000 it gives 500, which is capped at 99.
  for (const Case& c : {Case{250, 25}, Case{5, 1}, Case{0, 1}, Case{5000, 99}}) {
    SCOPED_TRACE(c.hard);
    // Give sets the balance and does not add to it; were it adding, the second case would hold 255
    // and still afford 25.
    Give(0, c.hard);
    EXPECT_EQ(HardShop().GetQuantity("battery_small", DecorType::Chargable, 10), c.stock);
  }
  // The wallet still holds 5000 from the last case, so a battery on sale would reach the cap of
  // 99. A stock of 0 therefore comes from the shop level and not from the money.
  EXPECT_EQ(HardShop().GetQuantity("battery_large", DecorType::Chargable, 10), level >= 2 ? 99 : 0);
}

TEST_F(HardShopTest, StocksFollowTheAtticTheConsumablesHeldAndTheKind) {
  StartInterface();
  Open(1);
  struct Case {
    const char* name;
    const char* id;
    // The kind is passed apart from the id and picks the rule. The same frame_gold follows the
    // attic's slots as a Frame, but gives 0 as a SeasonConsumable, because no consumable has that
    // id.
    DecorType kind;
    int stored;
    int level;
    std::int32_t stock;
  };
  const Case cases[] = {
      {"4 slots, held once", "frame_gold", DecorType::Frame, 1, 2, 3},
      {"4 slots, held 4 times", "frame_gold", DecorType::Frame, 4, 2, 0},
      {"a level the table lacks", "frame_gold", DecorType::Frame, 0, 7, 0},
      {"vases count vases only", "vase_crystal", DecorType::Vase, 0, 2, 3},
      {"a consumable not held", "Bait", DecorType::SeasonConsumable, 0, 2, 1},
      {"no consumable", "frame_gold", DecorType::SeasonConsumable, 0, 2, 0},
      {"no kind", "frame_gold", DecorType::None, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one save, so the storage is emptied first. Otherwise the four frames of the
    // second case would still fill the slots in later ones.
    save->state.StorageItems.clear();
    Store(c.id, c.stored);
    attic->level = c.level;
    EXPECT_EQ(HardShop().GetQuantity(c.id, c.kind, 5), c.stock);
  }
  // Holding the Lens kind takes its stock from 1 to 0, so shop 3 below lists Bait and Tripod
  // without it.
  consumables->held.insert(progress::SeasonConsumableType::Lens);
  EXPECT_EQ(HardShop().GetQuantity("Lens", DecorType::SeasonConsumable, 5), 0) << "a kind already held";
  Open(3);
  EXPECT_EQ(Listed(), (Lines{Entry("Bait", 1), Entry("Tripod", 1)}));
}

TEST_F(HardShopTest, ASeasonConsumableNeedsAKnownOpenSeason) {
  StartInterface();
  // Plenty of hard currency, so that the season check decides the outcome and not the price.
  Give(0, 1000);
  struct Case {
    const char* name;
    bool known, open;
    std::string alert;
  };
  const Case cases[] = {
      {"no season data", false, false, Text("SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED")},
      {"season over", true, false, Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_SEASONISOVER")},
      {"season open", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional means the season is unknown, which is a different case from a known season
    // that is closed: the first asks for a connection, the second says the season is over.
    seasons->season = c.known ? std::optional<app::Season>(app::Season{}) : std::nullopt;
    seasons->open = c.open;
    Open(3);
    ASSERT_TRUE(driver.Tap(Cell("Bait", "Buy")));
    EXPECT_EQ(OpenAlert(), c.alert);
    // Exactly one of the two appears: an alert stops the purchase before the dialog, and no alert
    // means the dialog opened.
    EXPECT_EQ(IsActive(kDialog), c.alert.empty());
    if (!c.alert.empty()) {
      // The alert is dismissed before the next case, whose tap has to reach the cell beneath it.
      ASSERT_TRUE(driver.Tap(AlertButton("OneButton")));
    }
    Dialog().Hide();
  }
}

TEST_F(HardShopTest, APurchaseIsDeliveredAtOnceClosesTheWindowAndLowersTheStock) {
  StartInterface();
  Give(0, 100);
  HardShop().Refresh.Subscribe([this] { ++refreshes; });
  Open(1);
  ASSERT_EQ(Listed(), (Lines{Entry("frame_oak", 4), Entry("frame_silver", 4), Entry("frame_gold", 4)}));
  // Opening has already raised Refresh, so the counter restarts here to count what the purchase
  // alone causes.
  refreshes = 0;
  // The picture starts the same transaction as the Buy button, so both ways into the dialog are
  // covered: this one is cancelled, the next one confirmed.
  ASSERT_TRUE(driver.Tap(Cell("frame_gold", "Picture")));
  ASSERT_TRUE(IsActive(kDialog));
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Close")));
  EXPECT_TRUE(IsActive(kShop)) << "a cancel leaves the window open";
  ASSERT_TRUE(driver.Tap(Cell("frame_gold", "Buy")));
  const int savesBefore = save->saves;
  ASSERT_TRUE(driver.Tap(DialogPart("Window/Confirm")));
  EXPECT_FALSE(IsActive(kShop));
  EXPECT_EQ(refreshes, 1) << "one rebuild after the purchase";
  EXPECT_GT(save->saves, savesBefore);
  EXPECT_EQ(save->state.CurrencyState.CurrencyHard, 100 - Get<TradeHelper>().GetHardShopPrice("frame_gold"));
  ASSERT_EQ(Stored("frame_gold"), 1);
  for (const auto& [id, item] : save->state.StorageItems)
    if (item->ItemId == "frame_gold") {
      EXPECT_EQ(item->DeliverTime, clock->now) << "delivered at once";
    }
  // The window closed itself, so it is opened again to read the new stock: gold falls from 4 to 3
  // while oak and silver keep 4.
  Open(1);
  EXPECT_EQ(Listed(), (Lines{Entry("frame_oak", 4), Entry("frame_silver", 4), Entry("frame_gold", 3)}));
}

TEST_F(HardShopTest, ARefusedPurchaseStillClosesTheWindow) {
  StartInterface();
  Give(0, 100);
  Open(1);
  ASSERT_TRUE(driver.Tap(Cell("frame_gold", "Buy")));
  // The wallet empties behind the open dialog: the dialog's own check sends to the bank.
  ASSERT_TRUE(IsActive(kDialog));
  // Calling the handler directly skips the dialog's limits. 200 frames are more than the four on
  // offer and, at any whole price above zero, more than 100 hard coins can pay. The window closes
  // although nothing is stored.
  HardShop().OnTransactionConfirmed("frame_gold", 200, ShopTransactionType::Buy);
  EXPECT_FALSE(IsActive(kShop));
  EXPECT_EQ(Stored("frame_gold"), 0);
}

}  // namespace
}  // namespace shops
