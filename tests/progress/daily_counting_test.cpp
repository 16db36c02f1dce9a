/*
 * Checks how items, purchases and watched ads are counted towards daily quests and what a claim
 * pays. The first two tests call DailyQuestCounting directly. The DailyCountingTest cases go
 * through the model: inventory adds, trade signals, ad signals and clock steps come in, and the
 * quest's AddedItemsPool, the save, the popup, the alerts and the log show the result. The changes
 * counter also picks up the setup, so it is set to zero right before the stretch it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "progress/daily_cycle_fixture.h"
#include "progress/daily_quest_counting.h"

namespace progress {
namespace {

using app::InventoryId;
using app::InventoryType;
using engine::LogLevel;
using Param = CollectibleParamForDailyQuests;

// One target, no rewards. The name comes from the activity's number, so two quests of one activity
// share a name; for BuyItem it is SCRIPTABLE_Q0, which an error message further down relies on.
std::shared_ptr<DailyQuest> QuestFor(DailyActivity activity, Param target, std::int32_t soft = 0) {
  auto quest = std::make_shared<DailyQuest>();
  quest->Name = "SCRIPTABLE_Q" + std::to_string(static_cast<int>(activity));
  quest->ActivityType = activity;
  quest->Targets.push_back(std::make_shared<Param>(std::move(target)));
  quest->Soft = soft;
  return quest;
}

// The argument type picks the rule: a Location makes a target by place, an UnlockID one by area.
// The star in the target does not limit the cards, since fox_4 with four stars counts below.
Param Card(InventoryType type, int goal, app::Location location) { return Param(InventoryId(type, "Any", 1), goal, location); }
Param Card(InventoryType type, int goal, app::UnlockID unlock) { return Param(InventoryId(type, "Any", 1), goal, unlock); }
// No location and no unlock, so place plays no part. Wares(0) makes a quest that can be claimed
// with an empty pool.
Param Wares(int goal) { return Param(InventoryId(InventoryType::Item, "Any", 0), goal); }

class DailyCountingTest : public testing::DailyCycleFixture {
 protected:
  DailyCountingTest() { model->OnInjected(); }
  ~DailyCountingTest() override { model->OnDispose(); }
  void At(app::Teleport place) { State().LastVisitedTeleportName = place; }
  // Writes a pool entry as name*quantity@stars, in pool order: two owl_2 cards of two stars merged
  // in one entry read owl_2*2@2.
  std::vector<std::string> Pool(const DailyQuest& quest) {
    std::vector<std::string> lines;
    for (const auto& e : quest.AddedItemsPool)
      lines.push_back(e->Id.Name + "*" + std::to_string(e->Quantity) + "@" + std::to_string(e->Id.Stars));
    return lines;
  }
};

TEST(DailyQuestCountingTest, AnItemCountsByKindGroupAndTarget) {
  app::CollectibleGroup tree, forest;
  // Groups hold several flags and a card target must find all of its own among them: Tree is
  // within Tree | Flower, while Tree | Urban is not. The forest group sets no location and the
  // tree group no unlock, which keeps the two rules apart in the table.
  tree.Location = app::Location::Tree | app::Location::Flower;
  forest.UnlockID = app::UnlockID::UL_Forest | app::UnlockID::UL_Forest_Swamp;
  struct Case {
    const char* what;
    DailyActivity activity;
    Param target;
    Param item;
    const app::CollectibleGroup* group;
    std::size_t entries;
  } cases[] = {
      {"a card of the kind near the place", DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::Location::Tree),
       Param(InventoryId(InventoryType::Familiar, "owl_1", 1), 1), &tree, 1},
      {"a group lacking one flag", DailyActivity::PhotoFamiliar,
       Card(InventoryType::Familiar, 3, app::Location::Tree | app::Location::Urban),
       Param(InventoryId(InventoryType::Familiar, "owl_1", 1), 1), &tree, 0},
      {"another kind", DailyActivity::CutThePlant, Card(InventoryType::Plant, 3, app::Location::Tree),
       Param(InventoryId(InventoryType::Familiar, "owl_1", 1), 1), &tree, 0},
      {"by unlock: the group holds it", DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::UnlockID::UL_Forest),
       Param(InventoryId(InventoryType::Familiar, "fox_1", 1), 1), &forest, 1},
      {"by unlock: the group lacks it", DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::UnlockID::UL_City),
       Param(InventoryId(InventoryType::Familiar, "fox_1", 1), 1), &forest, 0},
      {"by unlock, the location is not looked at", DailyActivity::PhotoFamiliar,
       Card(InventoryType::Familiar, 3, app::UnlockID::UL_City), Param(InventoryId(InventoryType::Familiar, "o", 1), 1), &tree, 0},
      {"a card without a group", DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::Location::Tree),
       Param(InventoryId(InventoryType::Familiar, "owl_1", 1), 1), nullptr, 0},
      {"a ware without a group", DailyActivity::BuyItem, Wares(2), Param(InventoryId(InventoryType::Item, "battery", 0), 1),
       nullptr, 1},
      {"a ware with a group that does not match", DailyActivity::BuyItem,
       Param(InventoryId(InventoryType::Item, "Any", 0), 2, app::Location::Urban), Param(InventoryId(InventoryType::Item, "b", 0), 1),
       &tree, 1},
  };
  for (const Case& c : cases) {
    auto quest = QuestFor(c.activity, c.target);
    DailyQuestCounting::AddItem(*quest, c.item, c.group);
    EXPECT_EQ(quest->AddedItemsPool.size(), c.entries) << c.what;
  }

  // The same card merges; the same ware does not.
  auto photo = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::Location::Tree));
  auto buy = QuestFor(DailyActivity::BuyItem, Wares(3));
  for (int i = 0; i < 2; ++i) {
    DailyQuestCounting::AddItem(*photo, Param(InventoryId(InventoryType::Familiar, "owl_1", 1), 2), &tree);
    DailyQuestCounting::AddItem(*buy, Param(InventoryId(InventoryType::Item, "battery", 0), 2), nullptr);
  }
  ASSERT_EQ(photo->AddedItemsPool.size(), 1u);
  EXPECT_EQ(photo->AddedItemsPool[0]->Quantity, 4);
  EXPECT_EQ(buy->AddedItemsPool.size(), 2u);
}

TEST(DailyQuestCountingTest, AnUnlockTargetSuitsOnlyItsAreaOrAPlaceWithoutOne) {
  using app::UnlockID;
  // An empty lastVisited stands for a place without an area. byUnlock picks the kind of target; in
  // the last row the target is by location and the UnlockID does not go into the quest, so the
  // city does not matter.
  struct Case {
    UnlockID target, lastVisited;
    bool byUnlock, suitable;
  } cases[] = {
      {UnlockID::UL_Forest, UnlockID{}, true, true},        {UnlockID::UL_Forest, UnlockID::UL_Forest, true, true},
      {UnlockID::UL_Forest, UnlockID::UL_City, true, false}, {UnlockID::UL_Forest, UnlockID::UL_Attic, true, false},
      {UnlockID{}, UnlockID::UL_City, false, true},
  };
  for (const Case& c : cases) {
    auto quest = QuestFor(DailyActivity::PhotoFamiliar, c.byUnlock ? Card(InventoryType::Familiar, 1, c.target)
                                                                   : Card(InventoryType::Familiar, 1, app::Location::Tree));
    EXPECT_EQ(DailyQuestCounting::IsSuitable(*quest, c.lastVisited), c.suitable)
        << static_cast<int>(c.target) << " at " << static_cast<int>(c.lastVisited);
  }
}

TEST_F(DailyCountingTest, NewCardsCountThroughTheInventoryWhereTheirGroupsAndThePlaceFit) {
  auto nearTrees = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::Location::Tree));
  auto inForest = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 3, app::UnlockID::UL_Forest));
  auto plants = QuestFor(DailyActivity::CutThePlant, Card(InventoryType::Plant, 1, app::Location::OpenField));
  for (const auto& q : {nearTrees, inForest, plants}) model->AddDailyQuest(q);

  // Here the forest target counts. owl_2 goes to the location quest alone and fox_4 to the forest
  // quest alone, because of their groups.
  At(app::Teleport::TELEPORT_BUSSTOP);
  Inventory().Add("owl_2", 1);
  Inventory().Add("owl_2", 1);
  Inventory().Add("fox_4", 1);
  EXPECT_EQ(Pool(*nearTrees), (std::vector<std::string>{"owl_2*2@2"}));
  EXPECT_EQ(Pool(*inForest), (std::vector<std::string>{"fox_4*1@4"}));

  // The city is another area, so a second fox_4 leaves the forest quest at 1, while owl_4 brings
  // the location quest to 2 + 1 = 3, its goal. That makes it passable for the next part.
  At(app::Teleport::TELEPORT_CITY);
  Inventory().Add("fox_4", 1);
  Inventory().Add("owl_4", 1);
  EXPECT_EQ(Pool(*inForest), (std::vector<std::string>{"fox_4*1@4"})) << "not in its area";
  EXPECT_EQ(Pool(*nearTrees), (std::vector<std::string>{"owl_2*2@2", "owl_4*1@4"})) << "a place counts anywhere";

  // Passable quests flag new data and say so on every new item, also one that counts nowhere.
  save->state.DailyQuestHasNewData = false;
  changes = 0;
  Inventory().Add("bonus_coins", 1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(save->state.DailyQuestHasNewData);
  Inventory().Add("fern_4", 1);
  EXPECT_EQ(Pool(*plants), (std::vector<std::string>{"fern_4*1@4"}));
  // One from bonus_coins and two from fern_4, which also entered a pool.
  EXPECT_EQ(changes, 3);
}

TEST_F(DailyCountingTest, BoughtWaresCountAsSeparateEntriesSilentlyAndBoughtCardsDoNot) {
  auto buy = QuestFor(DailyActivity::BuyItem, Wares(2));
  auto photo = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 1, app::Location::Tree));
  model->AddDailyQuest(buy);
  model->AddDailyQuest(photo);
  changes = 0;
  // Purchases arrive by the trade signal and not by an inventory add. Two entries of 1 stay apart,
  // and together they reach the goal of 2.
  trade->bought.Raise("bonus_coins", 1, 10, app::CurrencyType::Soft);
  trade->bought.Raise("bonus_coins", 1, 10, app::CurrencyType::Soft);
  trade->bought.Raise("owl_1", 1, 10, app::CurrencyType::Soft);
  EXPECT_EQ(Pool(*buy), (std::vector<std::string>{"bonus_coins*1@0", "bonus_coins*1@0"}));
  EXPECT_TRUE(photo->AddedItemsPool.empty());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(model->DailyQuestCanBePassed(*buy));
}

TEST_F(DailyCountingTest, AdvertisementSignalsFromAnotherThreadCountOncePerCounterRun) {
  db->WatchAdsTemplates = {Template("ADS", "", 0, 0, 10)};
  Switch(false, false, false, true);
  const auto ads = QuestOf(DailyActivity::WatchAds);
  ASSERT_TRUE(ads);
  changes = 0;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) model->OnFinishedAds();
  });
  // Joined before the clock moves, so all three signals are in when the counter runs. They
  // collapse into one: the count is 1 and not 3.
  worker.join();
  StepTo(clock->CurrentTimeUtc() + core::TimeSpan::FromSeconds(1), 50);
  EXPECT_EQ(Counted(*ads), 1);
  EXPECT_EQ(changes, 1);
  model->OnFinishedAds();
  StepTo(clock->CurrentTimeUtc() + core::TimeSpan::FromSeconds(1), 50);
  EXPECT_EQ(Counted(*ads), 2);
  EXPECT_EQ(changes, 2);
}

TEST_F(DailyCountingTest, AQuestWithoutATargetIsNeverPassableCountsNothingAndIsReportedOnce) {
  auto bare = std::make_shared<DailyQuest>();
  bare->Name = "SCRIPTABLE_BARE";
  bare->ActivityType = DailyActivity::BuyItem;
  model->AddDailyQuest(bare);
  // Purchase, new card, passable check and claim each meet the missing target; the error is
  // expected once for all four.
  trade->bought.Raise("bonus_coins", 1, 10, app::CurrencyType::Soft);
  Inventory().Add("owl_1", 1);
  EXPECT_FALSE(model->DailyQuestCanBePassed(*bare));
  model->PassDailyQuest(bare);
  EXPECT_TRUE(bare->AddedItemsPool.empty());
  EXPECT_EQ(Quests().size(), 1u);
  const auto errors = log.Messages(LogLevel::Error);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Daily quest SCRIPTABLE_BARE has no target"), 1);
}

TEST_F(DailyCountingTest, AClaimWhoseNewRewardsDoNotFitChangesNothingButTheAlert) {
  // The goal of 0 is met at once, so room in the inventory is what decides this claim.
  auto quest = QuestFor(DailyActivity::BuyItem, Wares(0), 30);
  quest->Rewards = {std::make_shared<Param>(InventoryId(InventoryType::Item, "bonus_coins", 0), 2)};
  model->AddDailyQuest(quest);
  Inventory().Add("owl_1", 1);
  // owl_1 takes the single stack, leaving none for the new id bonus_coins.
  Inventory().Capacity(1);
  changes = 0;
  model->PassDailyQuest(quest);
  EXPECT_EQ(alerts->calls, (std::vector<std::string>{"simple SCRIPTABLE_TEXTDB_TEXT_ALERT_DAILYREWARDNOROOM"}));
  EXPECT_EQ(Quests().size(), 1u);
  EXPECT_EQ(Box().CompletedQuests, 0);
  EXPECT_EQ(State().CurrencyState.CurrencySoft, 0);
  EXPECT_EQ(changes, 0);

  // Room for the new id: claimed, paid once, shown.
  Inventory().Capacity(2);
  std::vector<int> gains;
  model->DailyQuestCurrencySoftGain += [&](std::int32_t soft) { gains.push_back(soft); };
  model->PassDailyQuest(quest);
  EXPECT_TRUE(Quests().empty());
  EXPECT_EQ(Inventory().GetQuantity("bonus_coins"), 2);
  EXPECT_EQ(State().CurrencyState.CurrencySoft, 30);
  EXPECT_EQ(gains, (std::vector<int>{30}));
  EXPECT_EQ(popup->rewards, (std::vector<std::string>{"Soft 30"}));

  // A claim again, of a quest no longer in the list: reported, nothing paid.
  model->PassDailyQuest(quest);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Quest SCRIPTABLE_Q0 is not exists in list"));
  EXPECT_EQ(State().CurrencyState.CurrencySoft, 30);
  EXPECT_EQ(Box().CompletedQuests, 1);
}

TEST_F(DailyCountingTest, AHeldRewardIdNeedsNoNewStack) {
  auto quest = QuestFor(DailyActivity::BuyItem, Wares(0));
  quest->Rewards = {std::make_shared<Param>(InventoryId(InventoryType::Item, "bonus_coins", 0), 2)};
  model->AddDailyQuest(quest);
  Inventory().Add("bonus_coins", 1);
  // The inventory is full with its one stack, but the reward adds to that stack: 1 + 2 = 3.
  Inventory().Capacity(1);
  model->PassDailyQuest(quest);
  EXPECT_TRUE(alerts->calls.empty());
  EXPECT_EQ(Inventory().GetQuantity("bonus_coins"), 3);
}

TEST_F(DailyCountingTest, ClaimingEveryQuestOfTheDayOpensTheSoftChestAndTheHardOneOpensOncePerCycle) {
  // Queued before Switch, because making the day's quests draws from these answers in order.
  random.Answer({0, 1, 0, 0, 0, 1, 2});
  Switch(true, true, false, false);
  ASSERT_EQ(Box().NeedCompletedQuestsToOpen, 2);
  // Set by hand so the chest can be opened. HasNewData(false) then clears the flag, and the closed
  // chest alone makes the getter true.
  Box().HardState = app::DailyQuestRewardHardBoxState::Closed;
  model->HasNewData(false);
  EXPECT_TRUE(model->HasNewData()) << "the hard chest is closed";
  model->GetHardReward();
  model->GetHardReward();
  EXPECT_EQ(State().CurrencyState.CurrencyHard, 5);

  Inventory().Add("owl_1", 2);
  Inventory().Add("fern_4", 3);
  // A copy of the list, because a claim removes its quest and would shift the second one to the
  // front.
  const auto quests = Quests();
  model->PassDailyQuest(quests[0]);
  EXPECT_FALSE(model->CanGetReward());
  model->PassDailyQuest(quests[1]);
  ASSERT_TRUE(model->CanGetReward());
  // Read after both claims, so the difference is the chest's 100 without the quests' own pay.
  const std::int32_t soft = State().CurrencyState.CurrencySoft;
  model->GetReward();
  EXPECT_EQ(State().CurrencyState.CurrencySoft - soft, 100);

  model->DEBUG_UpdateDailyQuests();
  EXPECT_TRUE(model->CanGetHardReward()) << "a new cycle";
}

TEST_F(DailyCountingTest, AHandlerThatClaimsWhileACardIsCountedLeavesTheWalkSound) {
  auto first = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 1, app::Location::Tree), 5);
  auto second = QuestFor(DailyActivity::PhotoFamiliar, Card(InventoryType::Familiar, 1, app::Location::Tree), 7);
  model->AddDailyQuest(first);
  model->AddDailyQuest(second);
  // Claims from inside the signal that counting raises, so the list shrinks while the model is
  // still handling the card. The empty check has to come first, as front() on an empty list is
  // undefined.
  model->OnDataChange += [this] {
    if (!Quests().empty() && model->DailyQuestCanBePassed(*Quests().front())) model->PassDailyQuest(Quests().front());
  };
  const std::int32_t soft = State().CurrencyState.CurrencySoft;
  std::vector<int> paid;
  model->DailyQuestCurrencySoftGain += [&](std::int32_t amount) { paid.push_back(amount); };
  Inventory().Add("owl_1", 1);
  EXPECT_TRUE(Quests().empty());
  // One owl_1 meets both goals of 1: the first claim pays 5, the second 7, 12 in all. The second
  // quest is counted although the first has left the list.
  EXPECT_EQ(paid, (std::vector<int>{5, 7}));
  EXPECT_EQ(State().CurrencyState.CurrencySoft - soft, 12);
  EXPECT_EQ(Box().CompletedQuests, 2);
}

TEST_F(DailyCountingTest, AnOlderSaveIsNormalisedAtInjection) {
  // The constructor has injected the model already; it is disposed of so that OnInjected below
  // meets the damaged save as at a start.
  model->OnDispose();
  State().DailyQuestGeneratorActivate = {false};
  Box().CompletedHistory.clear();
  auto quest = QuestFor(DailyActivity::BuyItem, Wares(1));
  quest->Rewards = {nullptr};
  State().DailyQuests = {nullptr, quest};
  model->OnInjected();
  EXPECT_EQ(State().DailyQuestGeneratorActivate, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Quests(), (app::GameState::List<DailyQuest>{quest}));
  EXPECT_TRUE(quest->Rewards.empty());
  const auto warnings = log.Messages(LogLevel::Warning);
  // Four things were put wrong: short flags, an empty history, a null reward and a null quest.
  // Four model warnings are expected.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) { return line.starts_with("[DailyQuestModel]"); }),
            4);
}

TEST_F(DailyCountingTest, AReplacedGameStateIsNormalisedAndRunsItsOwnCycle) {
  app::GameState replacement;
  // Three flags grow to four with the new one off; the third is on and gives the BuyItem quest.
  replacement.DailyQuestGeneratorActivate = {false, false, true};
  replacement.LastDailyQuestUpdate = app::testing::Utc(2025, 2, 27, 3);
  replacement.RewardBox.CompletedHistory.clear();
  save->state = std::move(replacement);
  random.Answer({0, 0});
  // Raised last, as the handler works on the new state and draws from the queued answers.
  save->StateReplaced().Raise();
  EXPECT_EQ(State().DailyQuestGeneratorActivate, (std::vector<bool>{false, false, true, false}));
  ASSERT_EQ(Quests().size(), 1u) << "more than a day since its last refresh";
  EXPECT_EQ(Quests()[0]->ActivityType, DailyActivity::BuyItem);
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), app::testing::Utc(2025, 2, 28, 3).ToIsoString());
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{false, false, false}));

  random.Answer({0, 0});
  // One second past the boundary. The stamp becomes 03:00:00 and not the time of the check, and as
  // 2025 has no 29 February the next day is 1 March.
  StepTo(app::testing::Utc(2025, 3, 1, 3, 0, 1));
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), app::testing::Utc(2025, 3, 1, 3).ToIsoString());
}

}  // namespace
}  // namespace progress
