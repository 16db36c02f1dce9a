// The last step of collecting: the card into the inventory and the encyclopedia, one charge of its tool, and
// the inventory-full road with its offer of more room. No server is involved.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/collections_model.h"
#include "app/models/currency_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/models/up_inventory_settings.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "world/character_control.h"
#include "../engine/recorder.h"
#include "domain/ui/recording_allert_helper.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using Lines = std::vector<std::string>;

// Writes down the tool of each charge spent, so a test sees both which tool paid and how often.
struct FakeCharges final : collecting::IChargeToolsModel {
  Lines spent;
  void RemoveDeltaCharge(collecting::ToolType tool) override { spent.push_back(core::EnumToString(tool)); }
};

// Runs the real inventory, currency and collection models over a faked save state; the alert
// window, the tool charges and the scene manager are fakes too. A collect call either ends at once
// in a success or failure event, or leaves a pending card and an offer in the alerts, which the
// test answers with buy() or cancel().
struct CollectTest : engine::testing::EngineFixture, ::testing::Test {
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<FakeCharges> charges = std::make_shared<FakeCharges>();
  core::di::Container container;
  std::shared_ptr<CharacterControl> control;
  std::shared_ptr<app::IPlayerItemsModel> items;
  Lines events;

  CollectTest() {
    // The stars pick the item within the group. G has one id per star level, so 2 stars give "g2";
    // P has two, where 1 and 3 stars give "p" and 4 stars give "p4".
    AddGroup("G", app::CollectibleGroupType::Familiars, {"g1", "g2", "g3", "g4"});
    AddGroup("P", app::CollectibleGroupType::Plants, {"p", "p4"});
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance(groups);
    // The price of the first enlargement: the offer shows this 10, and buying takes it from the
    // hard currency.
    container.RegisterInstance(std::make_shared<app::UpInventorySettings>(std::vector<std::int32_t>{10}));
    container.RegisterInstance<ui::IAllertHelper>(alerts);
    container.RegisterInstance<collecting::IChargeToolsModel>(charges);
    container.RegisterInstance<app::ISceneManager>(std::make_shared<testing::FakeSceneManager>());
    container.RegisterInstance(std::make_shared<GameInputMediator>());
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingleton<app::PermomentCollectModel>();
    container.RegisterSingleton<app::InventoryIncresable>();
    container.RegisterSingleton<app::IPlayerItemsModel, app::PlayerItemsModel>();
    container.RegisterSingleton<app::CollectionsModel>();
    // One singleton under two types, so whoever asks for the interface reaches the control that
    // holds the subscriptions.
    container.RegisterSingletonAs<CharacterControl, ICharacterControl>();
  }
  void AddGroup(const char* name, app::CollectibleGroupType type, std::vector<std::string> ids) {
    app::CollectibleGroup group;
    group.Name = name;
    group.GroupType = type;
    group.ItemsId = std::move(ids);
    groups->CollectibleGroups.push_back(group);
  }
  // Builds everything over the game state as it is now.
  CharacterControl& Control() {
    // Resolving builds the models, so a test that fills the inventory or sets the currency has to
    // do it before this call. The items model resolved next is the singleton the control works
    // with.
    control = container.Resolve<CharacterControl>();
    items = container.Resolve<app::IPlayerItemsModel>();
    control->CollectedCardSucccess.Subscribe([this](collecting::CollectableType type, std::string name, std::int32_t stars) {
      events.push_back("success " + core::EnumToString(type) + " " + name + " " + std::to_string(stars));
    });
    control->CollectedCardFailed.Subscribe([this] { events.push_back("failed"); });
    return *control;
  }
  app::GameState& State() { return save->state; }
  // Valid only after Control(), which sets the items pointer.
  std::int32_t Held(const std::string& id) { return items->Inventory().GetQuantity(id); }
  bool Pending() { return container.Resolve<app::PermomentCollectModel>()->IsActivatePermoment(); }
  app::PediaCollection& Pedia() { return *container.Resolve<app::CollectionsModel>()->Pedia(); }
  // Room for one stack, taken.
  void FillTheInventory() {
    // Keys and values are parallel lists: one stack with one vase. With a capacity of 1, an item
    // of another id finds no place.
    State().InventoryCapacity = 1;
    State().InventoryKeys = {"vase"};
    State().InventoryValues = {1};
  }
};

TEST_F(CollectTest, ACardGoesIntoTheInventoryAndTheEncyclopediaAndSpendsItsToolsCharge) {
  // One row is a call and its traces: the item received, the tool charged and the event line.
  struct Case {
    bool plant;
    const char* name;
    std::int32_t stars;
    const char* item;
    const char* tool;
    const char* event;
  };
  const Case cases[] = {
      {false, "G", 2, "g2", "CameraCharge", "success Familiar G 2"},
      {false, "G", 4, "g4", "CameraCharge", "success Familiar G 4"},
      {true, "P", 1, "p", "ShovelCharge", "success Plant P 1"},
      {true, "P", 4, "p4", "ShovelCharge", "success Plant P 4"},
      {true, "P", 3, "p", "ShovelCharge", "success Plant P 3"},
  };
  CharacterControl& collect = Control();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    events.clear();
    charges->spent.clear();
    // The control is shared by all rows and the inventory adds up: "p" comes twice, with 1 and
    // with 3 stars, going from 0 to 1 to 2. Only the difference is checked.
    const std::int32_t before = Held(c.item);
    if (c.plant) {
      collect.CollectPlant(c.name, c.stars);
    } else {
      collect.CollectFamiliar(c.name, c.stars);
    }
    EXPECT_EQ(Held(c.item), before + 1);
    // The encyclopedia is asked by group and stars, not by item, so the two cards that share "p"
    // are looked up separately.
    EXPECT_TRUE(Pedia().Contains(c.name, c.stars));
    EXPECT_EQ(charges->spent, Lines{c.tool});
    EXPECT_EQ(events, Lines{c.event});
  }
  // Four different items are held by now, and the offer of more room never came up.
  EXPECT_TRUE(alerts->calls.empty());
  EXPECT_FALSE(Pending());
}

TEST_F(CollectTest, AFullInventoryOffersRoomAndCancellingDropsTheCardWithNothingSpent) {
  FillTheInventory();
  CharacterControl& collect = Control();
  collect.CollectFamiliar("G", 2);
  // The offer is made during the collect call. Until it is answered the card is only pending: no
  // item, no charge, no encyclopedia entry.
  EXPECT_EQ(alerts->calls, Lines{"inventory full 10"});
  EXPECT_TRUE(Pending());
  EXPECT_EQ(Held("g2"), 0);
  EXPECT_TRUE(charges->spent.empty());
  EXPECT_FALSE(Pedia().Contains("G"));
  // Cancelling ends the wait: one failure is reported and the pending card is cleared, so a later
  // purchase cannot bring it back.
  alerts->cancel();
  EXPECT_EQ(events, Lines{"failed"});
  EXPECT_FALSE(Pending());
}

TEST_F(CollectTest, BuyingRoomCollectsTheCardOnceAndALaterFailedPurchaseIsNotThisCardsFailure) {
  FillTheInventory();
  // Enough for one purchase at 10 and too little for a second: 5 remain.
  State().CurrencyState.CurrencyHard = 15;
  CharacterControl& collect = Control();
  collect.CollectPlant("P", 4);
  // The purchase raises the capacity from 1 to 9 and the waiting card is then collected in the
  // same call, with its charge and its success event.
  alerts->buy();
  EXPECT_EQ(State().InventoryCapacity, 9);
  EXPECT_EQ(State().CurrencyState.CurrencyHard, 5);
  EXPECT_EQ(Held("p4"), 1);
  EXPECT_EQ(charges->spent, Lines{"ShovelCharge"});
  EXPECT_EQ(events, Lines{"success Plant P 4"});
  EXPECT_FALSE(Pending());
  // The inventory window buys more room with too little currency: its failure is its own.
  items->IncreaseInventoryCapacity(8, true, false);
  // That purchase failed with 5 left, but no card was pending, so no "failed" line joins the list.
  EXPECT_EQ(events, Lines{"success Plant P 4"});
}

TEST_F(CollectTest, AFailedPurchaseDropsThePendingCardOnceHoweverOftenTheOfferCame) {
  FillTheInventory();
  // No currency was set for this test, so the purchase behind buy() fails.
  CharacterControl& collect = Control();
  collect.CollectFamiliar("G", 1);
  alerts->buy();
  EXPECT_EQ(events, Lines{"failed"});
  EXPECT_FALSE(Pending());
  // The same offer a second time. If each offer added one more failure handler, this round would
  // report twice and the list would hold three lines.
  collect.CollectFamiliar("G", 1);
  alerts->buy();
  EXPECT_EQ(events, (Lines{"failed", "failed"})) << "the failure handler is never added twice";
  EXPECT_EQ(Held("g1"), 0);
  EXPECT_TRUE(charges->spent.empty());
}

TEST_F(CollectTest, ACardOfNoGroupOrStarLevelFailsWithItsErrorLine) {
  // Two ways to be wrong: a group name that does not exist, and stars outside 1 to 4, on both
  // sides and below zero.
  struct Case {
    bool plant;
    const char* name;
    std::int32_t stars;
  };
  const Case cases[] = {{false, "Nobody", 1}, {false, "G", 0}, {false, "G", 5}, {false, "G", -2},
                        {true, "P", 0},       {true, "Nobody", 4}};
  CharacterControl& collect = Control();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stars));
    events.clear();
    // A new capture for each row, so the message list must hold exactly this row's line.
    engine::LogCapture log;
    if (c.plant) {
      collect.CollectPlant(c.name, c.stars);
    } else {
      collect.CollectFamiliar(c.name, c.stars);
    }
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              Lines{"[CharacterControl] Can't collect " + std::string(c.name) + " with " + std::to_string(c.stars) +
                    " stars"});
    // The failure is also raised as an event, so a listener waiting for the outcome gets one even
    // when there was no card to offer.
    EXPECT_EQ(events, Lines{"failed"});
  }
  // The bad cards were refused before they reached the inventory, the charges or the offer of more
  // room.
  EXPECT_EQ(items->Inventory().StacksCount(), 0);
  EXPECT_TRUE(charges->spent.empty());
  EXPECT_TRUE(alerts->calls.empty());
  EXPECT_FALSE(Pending());
}

TEST_F(CollectTest, TheInventoryHandsThePendingCardBackThroughTheSameObject) {
  Control();
  // A second instance would know nothing of the pending card. The cast matters because the
  // interface part may lie at another address than the whole object, so like is compared with
  // like.
  EXPECT_EQ(container.Resolve<ICharacterControl>().get(), static_cast<ICharacterControl*>(control.get()));
}

}  // namespace
}  // namespace world
