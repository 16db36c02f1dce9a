/*
 * Follows the daily quest cycle over game time: switching generators on and off, the refresh at
 * the set hour, the delay handed to the timer, and what a refresh keeps, replaces or resets. Most
 * tests queue random answers, switch generators on, step the clock and then look at the saved
 * state. A quest is recognised by its pointer, so an equal pointer means it was kept and a
 * different one that it was made anew. CompletedHistory serves as a refresh counter, because each
 * refresh shifts it by one place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "progress/daily_cycle_fixture.h"

namespace progress {
namespace {

using app::testing::Utc;
using engine::LogLevel;

// A timer that only records what it was armed with; the test fires the callbacks itself.
struct ArmedTimer final : app::IRuntimeTimer {
  // Holds at most one entry per callback, in the order of arming, with the delay in seconds.
  std::vector<std::pair<app::TimerCallback, float>> armed;
  void Cancel(const app::TimerCallback& callback) override {
    std::erase_if(armed, [&](const auto& entry) { return entry.first == callback; });
  }
  // Arming a callback again replaces its earlier entry, which is why the tests can expect a size
  // of 1 after several activations. The cancel has to come before the move, as it compares against
  // the callback that the move empties.
  void Invoke(app::TimerCallback callback, float delay) override {
    Cancel(callback);
    armed.emplace_back(std::move(callback), delay);
  }
  // Time alone fires nothing here, whatever the clock says.
  void Update() override {}
};

// Inside namespace progress the plain name testing means progress::testing, where the fixture
// lives; Google Test's own namespace needs the leading colons.
class DailyCycleTest : public testing::DailyCycleFixture {
 protected:
  // Photo by location (Tree, goal 2 + 1), plants by unlock (the second complete one, goal 3).
  void AnswerPhotoAndPlant() { random.Answer({0, 1, 0, 1, 0, 0, 1}); }
};

TEST_F(DailyCycleTest, TheFirstSwitchOnOfANewGameRefreshesAtOnceAndTheTimerRenewsAtTheDesignHour) {
  // A mixed pattern makes the shift visible: the oldest entry drops off the front and false enters
  // at the back, so {true, false, true} becomes {false, true, false}.
  Box().CompletedHistory = {true, false, true};
  int switched = 0;
  model->OnChangingActivatingState += [&] { ++switched; };
  AnswerPhotoAndPlant();
  Switch(true, true, false, false);

  ASSERT_EQ(Quests().size(), 2u);
  const auto photo = Quests()[0];
  const auto plant = Quests()[1];
  EXPECT_EQ(photo->ActivityType, DailyActivity::PhotoFamiliar);
  // A location target takes the template's spot text followed by the text of the place, whereas
  // the unlock target of the plant quest below takes the plain description followed by the text of
  // the area.
  EXPECT_EQ(std::string(photo->Name), "SCRIPTABLE_PHOTO_SPOTSCRIPTABLE_TEXTDB_TEXT_NEARTREES");
  EXPECT_EQ(std::string(photo->Description), "");
  ASSERT_EQ(photo->Targets.size(), 1u);
  EXPECT_TRUE(photo->Targets[0]->CheckByLocation);
  EXPECT_EQ(photo->Targets[0]->LocationTargets, app::Location::Tree);
  // The template's minimum of 2 plus the scripted answer of 1.
  EXPECT_EQ(photo->Targets[0]->Quantity, 3);
  EXPECT_EQ(photo->Targets[0]->Id.Type, app::InventoryType::Familiar);
  EXPECT_EQ(photo->Targets[0]->Id.Name, "Any");
  EXPECT_EQ(photo->Targets[0]->Id.Stars, 1);
  EXPECT_EQ(photo->Soft, 30);
  ASSERT_EQ(photo->Rewards.size(), 1u);
  EXPECT_NE(photo->Rewards[0], db->PhotoFamiliarTemplates[0].Rewards[0]) << "the rewards are copied";
  EXPECT_EQ(std::string(plant->Name), "SCRIPTABLE_CUTSCRIPTABLE_TEXTDB_TEXT_INFOREST");
  EXPECT_TRUE(plant->Targets[0]->CheckByUnlockID);
  EXPECT_EQ(plant->Targets[0]->GroupUnlockIDTargets, app::UnlockID::UL_Forest);
  EXPECT_EQ(plant->Targets[0]->Quantity, 3);
  EXPECT_EQ(plant->Targets[0]->Id.Type, app::InventoryType::Plant);

  // The refresh is stamped with the scheduled moment it belongs to and not with the clock. At
  // 02:00 on 1 March the latest such moment is 03:00 on 28 February, so the refresh due an hour
  // later still takes place.
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 2, 28, 3).ToIsoString());
  EXPECT_EQ(Box().NeedCompletedQuestsToOpen, 2);
  EXPECT_EQ(Box().CompletedQuests, 0);
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(State().DailyQuestHasNewData);
  EXPECT_EQ(switched, 1);

  // One second before the hour the same quest object is still listed.
  StepTo(Utc(2025, 3, 1, 2, 59, 59));
  EXPECT_EQ(Quests()[0], photo);
  // Queued again before the hour is crossed, because the timed refresh makes both quests anew and
  // draws for them.
  AnswerPhotoAndPlant();
  StepTo(Utc(2025, 3, 1, 3, 0, 1));
  ASSERT_EQ(Quests().size(), 2u);
  EXPECT_NE(Quests()[0], photo);
  EXPECT_NE(Quests()[1], plant);
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 3, 1, 3).ToIsoString());
  // Almost a full day later the history has not moved, so the timer fired once at 03:00 and was
  // not left armed for a moment shortly after it.
  StepTo(Utc(2025, 3, 2, 2, 59));
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{true, false, false}));
}

TEST_F(DailyCycleTest, ADelayWhoseFloatRoundsDownStillRefreshesOnceAtTheArmedMoment) {
  // 86399.996 s is nearer to the float below it than to 86400: armed as is, the timer fires 4 ms early.
  constexpr double kExact = 86399.996;
  ASSERT_LT(static_cast<double>(static_cast<float>(kExact)), kExact);
  clock->Set(Utc(2025, 3, 1, 3, 0, 0, 4));
  // Stamped with today's refresh, so less than a day has passed and the switch-on has no refresh
  // to catch up on.
  State().LastDailyQuestUpdate = Utc(2025, 3, 1, 3);
  Box().CompletedHistory = {false, false, true};
  Switch(true, false, false, false);
  ASSERT_EQ(Quests().size(), 1u) << "the switch-on adds the photo quest without a refresh";
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{false, false, true}));

  // Coarse steps cover the day, then 1 ms steps cross the hour. With one-second steps a timer
  // firing 4 ms early could not be told from one firing on time.
  StepTo(Utc(2025, 3, 2, 2, 59, 59, 900));
  StepTo(Utc(2025, 3, 2, 3, 0, 1), 1);
  // One shift turns {false, false, true} into {false, true, false}. A refresh just before the hour
  // and another on it would have given {true, false, false}.
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 3, 2, 3).ToIsoString());
}

TEST_F(DailyCycleTest, TheArmedDelayIsNeverBelowTheExactWaitAndAnEarlyFireBelongsToItsMoment) {
  auto armed = std::make_shared<ArmedTimer>();
  model->Timer = armed;
  // The exact waits are 86399.996 s, 60146.667 s, 0.001 s and 86399.999 s, which covers long
  // delays where a float is coarse as well as a very short one.
  const core::DateTime nows[] = {Utc(2025, 3, 1, 3, 0, 0, 4), Utc(2025, 3, 1, 10, 17, 33, 333),
                                 Utc(2025, 3, 1, 2, 59, 59, 999), Utc(2025, 3, 1, 3, 0, 0, 1)};
  for (const core::DateTime& now : nows) {
    clock->Set(now);
    // With the last refresh set to the present, the activation has nothing to catch up on and only
    // arms the timer.
    State().LastDailyQuestUpdate = now;
    model->ActivateGenerator();
    ASSERT_EQ(armed->armed.size(), 1u);
    const double exact = (model->UpdateTime() - now).TotalSeconds();
    // The delay may be longer than the exact wait by less than 10 ms, but not shorter, so that
    // rounding to float cannot bring the refresh before its moment.
    EXPECT_GE(static_cast<double>(armed->armed[0].second), exact) << now.ToIsoString();
    EXPECT_LT(static_cast<double>(armed->armed[0].second), exact + 0.01) << now.ToIsoString();
  }

  // Armed at 03:00:00.004 for tomorrow 03:00, fired half a second early.
  clock->Set(Utc(2025, 3, 1, 3, 0, 0, 4));
  model->ActivateGenerator();
  clock->Set(Utc(2025, 3, 2, 2, 59, 59, 500));
  // Copied out of the list, because calling it arms the timer again, and that erases the entry a
  // reference would point to.
  const app::TimerCallback refresh = armed->armed[0].first;
  refresh();
  // The stamp is the moment the timer was armed for, 03:00 on 2 March, although the clock is still
  // half a second short of it.
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 3, 2, 3).ToIsoString());
  ASSERT_EQ(armed->armed.size(), 1u);
  // From 02:59:59.500 on 2 March to 03:00 on 3 March is 86400.5 s. Arming for the next 03:00 by
  // the clock would give 0.5 s and a second refresh for the same day.
  EXPECT_NEAR(armed->armed[0].second, 86400.5, 0.01) << "re-armed for the day after";
}

TEST_F(DailyCycleTest, ASwitchOnDuringTheDayAddsOnlyThatGeneratorsQuest) {
  AnswerPhotoAndPlant();
  Switch(true, true, false, false);
  // A copy of the list that shares the quest objects, so comparing its elements later tells kept
  // quests from new ones.
  const auto before = Quests();
  const core::DateTime last = State().LastDailyQuestUpdate;
  const auto history = Box().CompletedHistory;
  int switched = 0;
  model->OnChangingActivatingState += [&] { ++switched; };

  random.Answer({0, 0});
  Switch(true, true, true, false);
  // The goal is the last draw for this quest. The bound is the width of the range, 2 - 1 = 1, so 0
  // is the only possible answer and the goal is 1.
  EXPECT_EQ(random.state->bounds.back(), 1) << "the goal drawn from 1 up to but not including 2";
  ASSERT_EQ(Quests().size(), 3u);
  EXPECT_EQ(Quests()[0], before[0]);
  EXPECT_EQ(Quests()[1], before[1]);
  const auto buy = Quests()[2];
  EXPECT_EQ(buy->ActivityType, DailyActivity::BuyItem);
  EXPECT_EQ(std::string(buy->Name), "SCRIPTABLE_BUY");
  EXPECT_EQ(std::string(buy->Description), "SCRIPTABLE_BUY");
  EXPECT_EQ(buy->Targets[0]->Id.Type, app::InventoryType::Item);
  EXPECT_EQ(buy->Targets[0]->Id.Stars, 0);
  EXPECT_FALSE(buy->Targets[0]->CheckByLocation || buy->Targets[0]->CheckByUnlockID);
  EXPECT_EQ(buy->Targets[0]->Quantity, 1);
  // Still 2 with three quests listed: the number needed for the chest is set by a refresh and not
  // by a quest added during the day.
  EXPECT_EQ(Box().NeedCompletedQuestsToOpen, 2);
  EXPECT_EQ(State().LastDailyQuestUpdate, last);
  EXPECT_EQ(Box().CompletedHistory, history);
  EXPECT_EQ(switched, 1);

  // Already on, or switched on again with its quest still there: nothing new.
  Switch(true, true, true, false);
  Switch(true, false, true, false);
  Switch(true, true, true, false);
  EXPECT_EQ(Quests().size(), 3u);
  // One event for each of the four Switch() calls since subscribing, including the one that
  // repeated the current flags.
  EXPECT_EQ(switched, 4);
}

TEST_F(DailyCycleTest, SwitchingEveryGeneratorOffKeepsTheQuestsAndStopsTheCycleUntilOneIsOnAgain) {
  AnswerPhotoAndPlant();
  Switch(true, true, false, false);
  const auto before = Quests();
  Switch(false, false, false, false);
  EXPECT_EQ(Quests(), before);
  EXPECT_FALSE(model->IsDailyQuestsActive());
  // Steps of an hour pass 03:00 on two days. With every generator off neither of them causes a
  // refresh, and the stamp below stays at 28 February.
  StepTo(Utc(2025, 3, 2, 4), 60 * 60 * 1000);
  EXPECT_EQ(Quests(), before);
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 2, 28, 3).ToIsoString());

  // A day and more since the last refresh: the switch-on refreshes at once.
  Switch(false, true, false, false);
  EXPECT_TRUE(model->IsDailyQuestsActive());
  // At 04:00 on 2 March the latest scheduled moment is 03:00 that day, so the missed refresh of 1
  // March is not made up separately.
  EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 3, 2, 3).ToIsoString());
  ASSERT_EQ(Quests().size(), 2u);
  EXPECT_EQ(Quests()[0], before[0]) << "the photo generator is off: its quest stays";
  EXPECT_NE(Quests()[1], before[1]);
  // Comparing addresses shows that the getter hands out the stored list itself and not a copy.
  EXPECT_EQ(&model->GeneratorIsActive(), &State().DailyQuestGeneratorActivate);
  EXPECT_EQ(model->GeneratorIsActive(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(DailyCycleTest, ARefreshKeepsDoneAndScenarioQuestsReplacesTheRestAndResetsTheChests) {
  AnswerPhotoAndPlant();
  Switch(true, true, false, false);
  Quests()[0]->State = DailyQuest::DailyQuestState::Done;
  const auto done = Quests()[0];
  // The plant quest is complete but not claimed: it goes all the same.
  Quests()[1]->AddedItemsPool.push_back(std::make_shared<CollectibleParamForDailyQuests>(
      app::InventoryId(app::InventoryType::Plant, "fern_4", 4), 3));
  const auto plant = Quests()[1];
  auto scenario = std::make_shared<DailyQuest>();
  scenario->Name = "SCRIPTABLE_SCENARIO";
  // An activity that none of the four generators makes, which is how the refresh can tell this
  // quest from its own.
  scenario->ActivityType = DailyActivity::LikeAttic;
  scenario->Targets.push_back(std::make_shared<CollectibleParamForDailyQuests>(
      app::InventoryId(app::InventoryType::Texture, "Any", 0), 0));
  model->AddDailyQuest(scenario);
  // Both chests start away from their reset values, so the checks below can see the refresh put
  // them back.
  Box().HardState = app::DailyQuestRewardHardBoxState::Opened;
  Box().SoftState = app::DailyQuestRewardSoftBoxState::Done;
  // Adding the scenario quest has raised a change event already; from here on only the forced
  // refresh is counted.
  changes = 0;

  // Answers for a plant quest alone: the finished photo quest is still listed, so its generator
  // makes no second one.
  random.Answer({0, 0, 0});
  model->DEBUG_UpdateDailyQuests();
  ASSERT_EQ(Quests().size(), 3u);
  // Kept quests hold their relative order and the new one is appended after them.
  EXPECT_EQ(Quests()[0], done);
  EXPECT_EQ(Quests()[1], scenario);
  EXPECT_NE(Quests()[2], plant);
  EXPECT_EQ(Quests()[2]->ActivityType, DailyActivity::CutThePlant);
  // The goal for the chest is the length of the whole list, kept quests included.
  EXPECT_EQ(Box().NeedCompletedQuestsToOpen, 3);
  EXPECT_EQ(Box().CompletedQuests, 1) << "the scenario quest with a goal of 0 can be passed";
  EXPECT_EQ(Box().HardState, app::DailyQuestRewardHardBoxState::Closed);
  EXPECT_EQ(Box().SoftState, app::DailyQuestRewardSoftBoxState::InProgress);
  EXPECT_EQ(changes, 2) << "the new plant quest, then the refresh";
}

TEST_F(DailyCycleTest, AnActivityWithoutTemplatesMakesNoQuestAndTheRefreshGoesOn) {
  random.Answer({0, 1, 0, 0, 0, 0});
  Switch(true, true, false, true);
  // The missing templates are reported as an error, while the photo and plant quests are still
  // made and the chest asks for 2.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates of activity \"WatchAds\" is not exists"));
  EXPECT_EQ(Quests().size(), 2u);
  EXPECT_EQ(Box().NeedCompletedQuestsToOpen, 2);

  // The range 0 to 0 shows that the goal of 3 checked below does not come from the template.
  db->WatchAdsTemplates = {Template("ADS", "", 0, 0, 10)};
  model->DEBUG_UpdateDailyQuests();
  const auto ads = QuestOf(DailyActivity::WatchAds);
  ASSERT_TRUE(ads);
  EXPECT_EQ(std::string(ads->Name), "SCRIPTABLE_ADS");
  EXPECT_EQ(ads->Targets[0]->Quantity, 3);
  // The advertisement quest starts with an entry of 0 in its pool, ready to be counted up.
  ASSERT_EQ(ads->AddedItemsPool.size(), 1u);
  EXPECT_EQ(ads->AddedItemsPool[0]->Quantity, 0);
}

TEST_F(DailyCycleTest, AnUnlockTargetIsDrawnAmongTheCompleteAreasOrBecomesALocationTarget) {
  using app::UnlockID;
  struct Case {
    std::vector<std::pair<UnlockID, UnlockState>> records;
    int candidate;
    std::string name;
  } cases[] = {
      {{}, 0, "SCRIPTABLE_PHOTOSCRIPTABLE_TEXTDB_TEXT_INCITY"},
      {{}, 2, "SCRIPTABLE_PHOTOSCRIPTABLE_TEXTDB_TEXT_INPARK"},
      {{{UnlockID::UL_City, UnlockState::InProgress}, {UnlockID::UL_Forest, UnlockState::Complete}}, 1,
       "SCRIPTABLE_PHOTOSCRIPTABLE_TEXTDB_TEXT_INPARK"},
      {{{UnlockID::UL_City, UnlockState::Finished}, {UnlockID::UL_Forest, UnlockState::Complete}}, 0,
       "SCRIPTABLE_PHOTOSCRIPTABLE_TEXTDB_TEXT_INFOREST"},
      // No area open: a location target, drawn with the next answer (Urban).
      {{{UnlockID::UL_City, UnlockState::Available}, {UnlockID::UL_Forest, UnlockState::InProgress},
        {UnlockID::UL_City_ParkGate, UnlockState::Finished}},
       2, "SCRIPTABLE_PHOTO_SPOTSCRIPTABLE_TEXTDB_TEXT_NEARURBAN"},
  };
  for (const Case& c : cases) {
    Quests().clear();
    State().Unlocks.clear();
    for (const auto& [id, state] : c.records) {
      auto record = std::make_shared<UnlocksState>();
      record->ID = id;
      record->UnlockState = state;
      State().Unlocks.push_back(record);
    }
    random.Answer({0, 0, c.candidate, 0});
    // The first pass refreshes, as the game is new, and later ones add the quest without a
    // refresh. Switching off again keeps the quest and makes the next pass a fresh switch-on.
    Switch(true, false, false, false);
    Switch(false, false, false, false);
    ASSERT_EQ(Quests().size(), 1u);
    EXPECT_EQ(std::string(Quests()[0]->Name), c.name);
  }
}

TEST_F(DailyCycleTest, InjectionRefreshesAfterADayArmsOtherwiseAndStartsTheAdvertisementCounter) {
  struct Case {
    core::DateTime last;
    std::size_t quests;
  } cases[] = {{Utc(2025, 2, 27, 3), 1u}, {Utc(2025, 2, 28, 3), 0u}};
  for (const Case& c : cases) {
    // Only part of the collaborators is set: injection and a refresh with the purchases generator
    // have to work without the player, the wallet and the container.
    auto fresh = std::make_shared<DailyQuestModel>();
    fresh->Timer = timer;
    fresh->DailyQuestDB = db;
    fresh->CurrentTimeProvider = clock;
    fresh->SaveController = save;
    fresh->ItemsDatabase = itemsDatabase;
    fresh->PlayerItemsModel = items;
    fresh->TradeModel = trade;
    Quests().clear();
    State().DailyQuestGeneratorActivate = {false, false, true, false};
    State().LastDailyQuestUpdate = c.last;
    clock->Set(Utc(2025, 3, 1, 2));
    random.Answer({0, 0});
    fresh->OnInjected();
    EXPECT_EQ(Quests().size(), c.quests) << c.last.ToIsoString();
    StepTo(Utc(2025, 3, 1, 3, 0, 1));
    EXPECT_EQ(State().LastDailyQuestUpdate.ToIsoString(), Utc(2025, 3, 1, 3).ToIsoString());
    ASSERT_EQ(Quests().size(), 1u);

    // Added with a goal of 3 and an empty pool, unlike a generated advertisement quest, which
    // brings its own entry.
    auto ads = std::make_shared<DailyQuest>();
    ads->ActivityType = DailyActivity::WatchAds;
    ads->Targets.push_back(std::make_shared<CollectibleParamForDailyQuests>(
        app::InventoryId(app::InventoryType::Item, "Any", 0), 3));
    fresh->AddDailyQuest(ads);
    fresh->OnFinishedAds();
    // Ten timer updates over one second pass before the count is read, so the count need not be
    // made within the call itself.
    StepTo(clock->CurrentTimeUtc() + core::TimeSpan::FromSeconds(1), 100);
    EXPECT_EQ(Counted(*ads), 1) << "the counter added the missing pool entry and counted";
    // Both passes share the timer, the trade model and the saved state, so this model is disposed
    // before the next one is injected.
    fresh->OnDispose();
  }
}

}  // namespace
}  // namespace progress
