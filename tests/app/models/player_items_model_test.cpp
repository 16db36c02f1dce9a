/*
 * Checks the inventory model: a limited collection mirrored into the game state, capacity that can
 * be bought with hard currency, and a pending card that is collected once there is room. The tests
 * prepare the game state first and then call Inventory, which registers the services and resolves
 * the models over that state. Results are read from the shared game state, from the fakes'
 * recorded calls and from the success and failure events. The last test covers the pending card
 * holder alone.
 */
#include "app/models/player_items_model.h"

#include <gtest/gtest.h>

#include "app/fake_save_controller.h"
#include "core/di/container.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

using FakeAllertHelper = ui::testing::RecordingAllertHelper;

// Stands in for the character and records each collected card as one line. The prefix tells which
// of the two methods ran, so tests can check both the choice and the order.
struct FakeCharacterControl final : world::ICharacterControl {
  Lines calls;
  void CollectFamiliar(const std::string& name, std::int32_t stars) override {
    calls.push_back("familiar " + name + " " + std::to_string(stars));
  }
  void CollectPlant(const std::string& name, std::int32_t stars) override {
    calls.push_back("plant " + name + " " + std::to_string(stars));
  }
  glm::vec3 CharWorldPosition() const override { return glm::vec3(0.f); }
};

// Owns the save, the fakes and the container as shared pointers, so the models and the tests look
// at the same objects. Only the owl group exists, with one item id per star level; other names
// used by the tests have no group.
class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() {
    CollectibleGroup owl;
    owl.Name = "owl";
    owl.GroupType = CollectibleGroupType::Familiars;
    owl.ItemsId = {"owl_1", "owl_2", "owl_3", "owl_4"};
    groups_->CollectibleGroups.push_back(owl);
  }

  // Builds the models over the game state as it is now (the container injects at the first resolve).
  IPlayerItemsModel& Inventory(std::vector<std::int32_t> prices = {10, 20, 40}) {
    container_.RegisterInstance<ISaveController>(save_);
    container_.RegisterInstance(groups_);
    container_.RegisterInstance(std::make_shared<UpInventorySettings>(std::move(prices)));
    container_.RegisterInstance<ui::IAllertHelper>(alerts_);
    container_.RegisterInstance<world::ICharacterControl>(character_);
    container_.RegisterSingleton<CurrencyModel>();
    container_.RegisterSingleton<PermomentCollectModel>();
    container_.RegisterSingleton<InventoryIncresable>();
    container_.RegisterSingleton<IPlayerItemsModel, PlayerItemsModel>();
    // The game state is read during this resolve. Changes made to its inventory or step fields
    // beforehand count as the saved game, which is why tests fill State() before calling
    // Inventory.
    model_ = container_.Resolve<IPlayerItemsModel>();
    model_->IncreaseSuccess() +=
        [this](std::int32_t capacity) { events_.push_back("success " + std::to_string(capacity)); };
    model_->IncreaseFailed() += [this] { events_.push_back("failed"); };
    return *model_;
  }
  // Refers to the save's own record, so it shows what the models wrote without any copying.
  GameState& State() { return save_->state; }
  std::shared_ptr<PermomentCollectModel> Pending() { return container_.Resolve<PermomentCollectModel>(); }

  std::shared_ptr<testing::FakeSaveController> save_ = std::make_shared<testing::FakeSaveController>();
  std::shared_ptr<CollectableGroupsDB> groups_ = std::make_shared<CollectableGroupsDB>();
  std::shared_ptr<FakeAllertHelper> alerts_ = std::make_shared<FakeAllertHelper>();
  std::shared_ptr<FakeCharacterControl> character_ = std::make_shared<FakeCharacterControl>();
  core::di::Container container_;
  std::shared_ptr<IPlayerItemsModel> model_;
  Lines events_;
};

TEST_F(InventoryTest, TheGameStateMirrorsTheCollectionAfterEveryChange) {
  // Keys and values are parallel lists: the quantity of an item stands at the same index as its
  // id.
  State().InventoryKeys = {"owl_1", "vase"};
  State().InventoryValues = {1, 2};
  ILimitedItemCollection& bag = Inventory().Inventory();
  EXPECT_EQ(bag.GetQuantity("vase"), 2);
  EXPECT_EQ(bag.Capacity(), 16);

  bag.Add("frame", 3);
  EXPECT_EQ(State().InventoryKeys, (Lines{"owl_1", "vase", "frame"}));
  EXPECT_EQ(State().InventoryValues, (std::vector<std::int32_t>{1, 2, 3}));
  // Taking the whole quantity removes the id and its value together, which keeps the two lists
  // aligned.
  bag.Remove("vase", 2);
  EXPECT_EQ(State().InventoryKeys, (Lines{"owl_1", "frame"}));
  EXPECT_EQ(State().InventoryValues, (std::vector<std::int32_t>{1, 3}));
  bag.Capacity(20);
  EXPECT_EQ(State().InventoryCapacity, 20);
  // The mirror changes the game state in memory only; none of these operations asks for a save.
  EXPECT_EQ(save_->saves, 0);
}

TEST_F(InventoryTest, TheCapacityFromTheSaveLimitsAddButNotSpecialAdd) {
  State().InventoryCapacity = 2;
  State().InventoryKeys = {"owl_1", "owl_2"};
  State().InventoryValues = {1, 1};
  ILimitedItemCollection& bag = Inventory().Inventory();
  engine::LogCapture log;
  // Capacity counts stacks, not items. Two of two are in use, so a new id is refused, while
  // SpecialAdd ignores the limit and brings the count to 3.
  bag.Add("owl_3", 1);
  EXPECT_FALSE(bag.Contains("owl_3"));
  bag.SpecialAdd("owl_3", 1);
  EXPECT_EQ(bag.StacksCount(), 3);
  EXPECT_EQ(State().InventoryKeys.size(), 3u);
}

TEST_F(InventoryTest, CapacityStepsCostMoreUntilTheLastPrice) {
  State().CurrencyState.CurrencyHard = 200;
  IPlayerItemsModel& model = Inventory();
  std::vector<std::int32_t> shown, paid;
  for (int purchase = 0; purchase < 5; ++purchase) {
    // The price paid is measured from the balance and compared with the price shown just before,
    // so a model that advanced its step too early would be noticed. In total 10 + 20 + 40 + 40 +
    // 40 = 150 of the 200 is spent.
    const std::int32_t before = State().CurrencyState.CurrencyHard;
    shown.push_back(model.GetPriceToIncreaseCapacity());
    model.IncreaseInventoryCapacity(8, true, false);
    paid.push_back(before - State().CurrencyState.CurrencyHard);
  }
  EXPECT_EQ(shown, (std::vector<std::int32_t>{10, 20, 40, 40, 40}));
  EXPECT_EQ(paid, shown);
  // The step is an index into the three prices and stops at the last one, while the capacity keeps
  // growing by 8 per purchase.
  EXPECT_EQ(State().UpInventorySlotLvl, 2);
  EXPECT_EQ(State().InventoryCapacity, 16 + 5 * 8);
  EXPECT_EQ(events_, (Lines{"success 24", "success 32", "success 40", "success 48", "success 56"}));
}

TEST_F(InventoryTest, FromTheLastSavedStepEveryPurchaseCostsTheLastPrice) {
  State().CurrencyState.CurrencyHard = 100;
  State().UpInventorySlotLvl = 2;
  IPlayerItemsModel& model = Inventory();
  EXPECT_EQ(model.GetPriceToIncreaseCapacity(), 40);
  model.IncreaseInventoryCapacity(8, true, false);
  model.IncreaseInventoryCapacity(8, true, false);
  // Two purchases at 40 each leave 100 - 80 = 20.
  EXPECT_EQ(State().CurrencyState.CurrencyHard, 20);
  EXPECT_EQ(State().UpInventorySlotLvl, 2);
}

TEST_F(InventoryTest, WithoutEnoughHardCurrencyTheBankAlertShowsAndTheIncreaseFails) {
  State().CurrencyState.CurrencyHard = 9;
  IPlayerItemsModel& model = Inventory();
  // A card is waiting and the last argument asks for it to be collected, so the empty call list
  // below proves that a failed purchase ends before the collecting.
  Pending()->SetItemToPermomentModel("owl", 3, collecting::CollectableType::Familiar);
  model.IncreaseInventoryCapacity(8, true, true);
  EXPECT_EQ(alerts_->calls, Lines{"bank Hard"});
  EXPECT_EQ(events_, Lines{"failed"});
  EXPECT_EQ(State().InventoryCapacity, 16);
  EXPECT_EQ(State().CurrencyState.CurrencyHard, 9);
  EXPECT_TRUE(character_->calls.empty());
}

TEST_F(InventoryTest, OnConsentThePendingCardIsCollectedAfterTheIncrease) {
  State().CurrencyState.CurrencyHard = 50;
  // The two purchases cost 10 and 20, so 50 covers both. The type of the pending card decides
  // whether CollectFamiliar or CollectPlant is called.
  IPlayerItemsModel& model = Inventory();
  Pending()->SetItemToPermomentModel("owl", 3, collecting::CollectableType::Familiar);
  model.IncreaseInventoryCapacity(8, true, true);
  Pending()->SetItemToPermomentModel("clover", 4, collecting::CollectableType::Plant);
  model.IncreaseInventoryCapacity(8, true, true);
  EXPECT_EQ(character_->calls, (Lines{"familiar owl 3", "plant clover 4"}));
  EXPECT_EQ(events_, (Lines{"success 24", "success 32"}));

  // No pending card: nothing to collect.
  Pending()->ClearPermomentItem();
  model.IncreaseInventoryCapacity(8, false, true);
  EXPECT_EQ(character_->calls.size(), 2u);
}

TEST_F(InventoryTest, WithoutTheStoreTheCapacityGrowsForFree) {
  IPlayerItemsModel& model = Inventory();
  model.IncreaseInventoryCapacity(8, false, false);
  EXPECT_EQ(State().InventoryCapacity, 24);
  EXPECT_EQ(events_, Lines{"success 24"});
  // Growing without the store leaves the price step alone, so the next purchase still costs the
  // first price.
  EXPECT_EQ(State().UpInventorySlotLvl, 0);
}

TEST_F(InventoryTest, AFreeStepIsRefusedByTheWalletAndGrantedAllTheSame) {
  // With a first price of 0 the wallet logs its refusal, because it does not spend amounts of 0 or
  // less. The increase goes on regardless: the capacity rises to 24 and the step moves on to the
  // price of 5.
  IPlayerItemsModel& model = Inventory({0, 5});
  engine::LogCapture log;
  model.IncreaseInventoryCapacity(8, true, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't spend 0 or less currency of type Hard"));
  EXPECT_EQ(State().InventoryCapacity, 24);
  EXPECT_EQ(State().UpInventorySlotLvl, 1);
  EXPECT_EQ(model.GetPriceToIncreaseCapacity(), 5);
}

TEST_F(InventoryTest, WithoutPricesNothingCanBeBought) {
  State().CurrencyState.CurrencyHard = 50;
  IPlayerItemsModel& model = Inventory({});
  engine::LogCapture log;
  // With an empty price list the query answers 0 and warns. The purchase below looks the price up
  // again, which gives the second warning, and fails although the player has 50.
  EXPECT_EQ(model.GetPriceToIncreaseCapacity(), 0);
  model.IncreaseInventoryCapacity(8, true, false);
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"No data of UpInventory hard cost", "No data of UpInventory hard cost"}));
  EXPECT_EQ(events_, Lines{"failed"});
  EXPECT_EQ(State().InventoryCapacity, 16);
}

TEST_F(InventoryTest, ADamagedSaveIsReportedAndReadAsFarAsItMakesSense) {
  // Three things are wrong, and three errors are expected. There are four ids for three values, so
  // "frame" has no quantity and is dropped; "owl_1" occurs twice and keeps its first quantity, 1;
  // and step 7 lies past the three prices, so the last one, 40, applies.
  State().InventoryKeys = {"owl_1", "vase", "owl_1", "frame"};
  State().InventoryValues = {1, 2, 5};
  State().UpInventorySlotLvl = 7;
  State().CurrencyState.CurrencyHard = 100;
  engine::LogCapture log;
  IPlayerItemsModel& model = Inventory();
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_EQ(model.Inventory().GetInventoryIdsExist(), (Lines{"owl_1", "vase"}));
  EXPECT_EQ(model.GetConcreteItemQuantity("owl_1"), 1);
  EXPECT_EQ(model.GetPriceToIncreaseCapacity(), 40);
}

TEST_F(InventoryTest, ANegativeSavedStepStartsAtTheFirstPrice) {
  // A step below zero is raised to index 0, which costs 10, and is reported once.
  State().UpInventorySlotLvl = -3;
  engine::LogCapture log;
  EXPECT_EQ(Inventory().GetPriceToIncreaseCapacity(), 10);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(InventoryTest, AGroupCountsItsCardsOfEveryStarLevel) {
  State().InventoryKeys = {"owl_1", "owl_3", "vase"};
  State().InventoryValues = {1, 2, 9};
  IPlayerItemsModel& model = Inventory();
  // The sum runs over the ids listed in the group: 1 for "owl_1" plus 2 for "owl_3". The 9 of
  // "vase" are not counted, and ids that are not held add nothing.
  EXPECT_EQ(model.GetCollectableGroupItemsQuantity("owl"), 3);
  engine::LogCapture log;
  EXPECT_EQ(model.GetCollectableGroupItemsQuantity("fox"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Collectable group wrong name error with ID=fox"));
}

TEST_F(InventoryTest, AReplacedGameStateGivesTheSameCollectionItsInventory) {
  State().InventoryKeys = {"owl_1"};
  State().InventoryValues = {1};
  IPlayerItemsModel& model = Inventory();
  ILimitedItemCollection& bag = model.Inventory();
  int changes = 0;
  bag.OnCollectionChanged() += [&] { ++changes; };

  // A later load (a server save) moves another record into the one game state.
  GameState loaded;
  loaded.InventoryKeys = {"vase", "frame"};
  loaded.InventoryValues = {2, 1};
  loaded.InventoryCapacity = 24;
  loaded.UpInventorySlotLvl = 1;
  // Assigns into the existing record, so its address stays the same. The model cannot notice this
  // by itself and reads the new content when StateReplaced is raised.
  State() = std::move(loaded);
  save_->StateReplaced().Raise();

  // Callers may hold on to the collection across a load, since its object and its subscribers stay
  // and only its content is exchanged.
  EXPECT_EQ(&model.Inventory(), &bag);
  EXPECT_EQ(bag.GetInventoryIdsExist(), (Lines{"vase", "frame"}));
  EXPECT_FALSE(bag.Contains("owl_1"));
  EXPECT_EQ(bag.Capacity(), 24);
  // The whole replacement raises one change, not one for each item.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(model.GetPriceToIncreaseCapacity(), 20);
  // Adding afterwards must extend the loaded lists, which shows that the mirror still works after
  // the replacement.
  bag.Add("owl_2", 1);
  EXPECT_EQ(State().InventoryKeys, (Lines{"vase", "frame", "owl_2"}));
}

TEST(PermomentCollectModelTest, HoldsOnePendingCard) {
  PermomentCollectModel pending;
  EXPECT_EQ(pending.GetItemToPermomentModel(), nullptr);
  EXPECT_FALSE(pending.IsActivatePermoment());
  pending.SetItemToPermomentModel("owl", 2, collecting::CollectableType::Familiar);
  // There is room for one card only, so the second call replaces the owl.
  pending.SetItemToPermomentModel("clover", 4, collecting::CollectableType::Plant);
  ASSERT_NE(pending.GetItemToPermomentModel(), nullptr);
  EXPECT_TRUE(pending.IsActivatePermoment());
  EXPECT_EQ(pending.GetItemToPermomentModel()->Name, "clover");
  EXPECT_EQ(pending.GetItemToPermomentModel()->Star, 4);
  EXPECT_EQ(pending.GetItemToPermomentModel()->CollectableType, collecting::CollectableType::Plant);

  pending.ClearPermomentItem();
  EXPECT_FALSE(pending.IsActivatePermoment());
  // Clearing leaves an empty card behind instead of the null pointer seen before the first set.
  // Callers therefore need IsActivatePermoment, not a null check, to learn whether a card is
  // waiting.
  ASSERT_NE(pending.GetItemToPermomentModel(), nullptr);
  EXPECT_FALSE(pending.GetItemToPermomentModel()->Name.has_value());
  EXPECT_EQ(pending.GetItemToPermomentModel()->Star, 0);
  EXPECT_EQ(pending.GetItemToPermomentModel()->CollectableType, collecting::CollectableType::Familiar);
}

}  // namespace
}  // namespace app
