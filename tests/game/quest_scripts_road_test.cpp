// The season quests and the new-year chain in the whole game, from the packaged assets: the generator
// switched on, one season quest run to its reward across a restart, and the chain around the attic's tree.

#include <gtest/gtest.h>

#include <numeric>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/json_utils.h"
#include "app/state/save_controller.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "progress/location_upgrades_model.h"
#include "progress/windows/location_upgrade_mediator.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/quest_script_fixture.h"
#include "scenarios/season_quests_manager.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "world/character_control.h"
#include "world/interactive_objects_manager.h"

namespace app {
namespace {

using engine::LogLevel;
using scenarios::testing::FakeDialogue;
using progress::testing::RecordingRewardPopup;
using scenarios::testing::RecordingStatistics;
using world::InteractiveObjectID;

// The game from "_Start" until the interface is up and the managers run, with a dialogue box, a reward popup
// and analytics that record what they are given (the game has none of them yet), and seeded randomness.
class StartedGame {
 public:
  // The clock and the seed are set before the first step, so everything that step starts already
  // sees the test's time and random sequence. The container is asked for only after that step, and
  // the doubles are registered before the run goes on to the first location, so whatever is
  // resolved from then on gets them.
  explicit StartedGame(const std::filesystem::path& data,
                       core::DateTime now = *core::DateTime::ParseIso("2026-05-01T10:00:00Z"))
      : run(data, "_Start") {
    run.deviceClock.Set(now);
    run.engine.GetRandom().SetSeed(3);
    run.Step();
    core::di::Container& c = run.Container();
    c.RegisterInstance<ui::IDialogueMediator>(dialogue);
    c.RegisterInstance<progress::IRewardPopup>(popup);
    // The recorder is built outside the container, so its injection hook is called by hand before
    // the container can hand it out.
    statistics->OnInjected();
    c.RegisterInstance<online::StatisticsService>(statistics);
    // Up to the first location, which the start loads a tenth of a second after the interface.
    EXPECT_TRUE(run.RunUntil([&] { return run.ActiveScene().starts_with("LOC_"); }, 10.f));
  }

  // Gives the live state, not a copy: a test can write into it, and a later read shows what the
  // game changed since.
  GameState& State() { return *run.Container().Resolve<ISaveController>()->GetGameState(); }
  std::shared_ptr<scenarios::SeasonQuestsManager> Seasons() {
    return run.Container().Resolve<scenarios::SeasonQuestsManager>();
  }
  std::shared_ptr<scenarios::QuestScenarioManager> Chains() {
    return run.Container().Resolve<scenarios::QuestScenarioManager>();
  }
  // The container knows the manager by its interface, while the tests need the concrete class for
  // taps and listener counts. The cast is unchecked, so it holds only while that interface is
  // registered with an InteractiveObjectsManager.
  std::shared_ptr<world::InteractiveObjectsManager> Objects() {
    return std::static_pointer_cast<world::InteractiveObjectsManager>(
        run.Container().Resolve<world::IInteractiveObjectsManager>());
  }
  // A tap on the person from where the heroine stands.
  void Tap(world::InteractiveObjectID id) {
    Objects()->OnPersonClicked(id, run.Container().Resolve<world::CharacterControl>()->CharWorldPosition());
  }
  std::shared_ptr<progress::LocationUpgradesModel> Upgrades() {
    return run.Container().Resolve<progress::LocationUpgradesModel>();
  }
  ILimitedItemCollection& Inventory() { return run.Container().Resolve<IPlayerItemsModel>()->Inventory(); }
  std::int32_t Soft() { return run.Container().Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Soft); }
  std::shared_ptr<scenarios::SeasonQuest> Current() { return State().SeasonQuestState.CurrentSeasonQuest; }
  // Null when the log has no quest of that id. It uses find instead of the index operator, so that
  // asking for a missing quest adds no entry to the state under test.
  std::shared_ptr<progress::Quest> Quest(const std::string& id) {
    auto it = State().Quests.find(id);
    return it == State().Quests.end() ? nullptr : it->second;
  }

  // Members are built in this order and destroyed in reverse: the seeded randomness and the three
  // doubles exist before the run is constructed, and outlive it. Keep `run` last.
  scenarios::testing::ScopedCoreRandom coreRandom{3};
  std::shared_ptr<FakeDialogue> dialogue = std::make_shared<FakeDialogue>();
  std::shared_ptr<RecordingRewardPopup> popup = std::make_shared<RecordingRewardPopup>();
  std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>();
  testing::GameRun run;
};

class QuestScriptsRoadTest : public ::testing::Test {
 protected:
  // Each test gets its own fixture object and so its own folder; games started one after another
  // within a test share it, which is what makes them restarts.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

// The quest's State is followed through its resting points: 2 waits for the first tap, 10 for the
// cooldown, 13 for the tap that pays, and then a new quest stands at 2.
TEST_F(QuestScriptsRoadTest, ASeasonQuestRunsFromTheRequestToTheRewardAndTheNextFollows) {
  StartedGame game(data_.Path());
  int completed = 0;
  game.Seasons()->QuestComplete += [&] { ++completed; };
  // Despite its name this is a switch, not a query: the current quest exists as soon as the call
  // returns.
  game.Seasons()->IsActivated(true);
  auto quest = game.Current();
  ASSERT_NE(quest, nullptr);
  const InteractiveObjectID person = quest->InteractiveObjectID;
  EXPECT_TRUE(person == InteractiveObjectID::NPC_BusStop_Girls || person == InteractiveObjectID::NPC_City_Guide);
  EXPECT_EQ(quest->State, 2);

  game.Tap(person);
  ASSERT_EQ(game.dialogue->shown.size(), 1u);
  game.dialogue->Continue();
  // The log entry is filed under the season quest's own id, and the entry found there changes with
  // the phase: Collect now, WaitTime later. It therefore has to be fetched again after each phase.
  auto collect = game.Quest(quest->Id);
  ASSERT_EQ(collect->QuestType, progress::QuestType::Collect);
  // A reference into the Collect entry; `collect` keeps that entry alive for the later use of
  // targets[0], when the log already holds something else.
  const auto& targets = collect->CollectibleParams;
  EXPECT_LE(targets.size(), 3u);
  // The total is split over the targets: needs of 2, 1 and 1, for example, must go with a
  // TargetsAmount of 4.
  EXPECT_EQ(
      std::accumulate(targets.begin(), targets.end(), 0, [](int sum, const auto& t) { return sum + t->NeedToCollect; }),
      quest->TargetsAmount);

  // The cards come in: the person listens once every target is held, and stops when one is sold.
  auto groups = game.run.Container().Resolve<CollectableGroupsDB>();
  std::vector<std::string> cards;
  for (const auto& target : targets) {
    const CollectibleGroup* group = groups->GetByID(target->CollectItemName);
    ASSERT_NE(group, nullptr);
    cards.push_back(group->ItemsId.front());
    // Exactly the amount asked for, with none to spare, so that taking a single card away below
    // leaves the first target short.
    game.Inventory().Add(group->ItemsId.front(), target->NeedToCollect);
  }
  // One more card of a higher star level than asked for: it is handed in first.
  const std::string best = groups->GetByID(targets[0]->CollectItemName)->ItemsId.back();
  EXPECT_EQ(game.Objects()->ListenerCount(person), 1u);
  game.Inventory().Remove(cards[0], 1);
  EXPECT_EQ(game.Objects()->ListenerCount(person), 0u);
  // Cards of one group count together: with a need of 2, one card of the first kind and one of the
  // best kind fill the target again, and the listener returns.
  game.Inventory().Add(best, 1);
  ASSERT_EQ(game.Objects()->ListenerCount(person), 1u);
  game.Tap(person);
  ASSERT_EQ(game.dialogue->shown.size(), 2u);
  game.dialogue->Continue();
  EXPECT_EQ(game.Inventory().GetQuantity(best), 0);
  auto waiting = game.Quest(quest->Id);
  ASSERT_EQ(waiting->QuestType, progress::QuestType::WaitTime);
  EXPECT_EQ(waiting->CooldownParam->SecondsToUnlock, 60);
  EXPECT_EQ(quest->State, 10);

  // A hard skip: the wait set to 0, then the next change of the quest log.
  waiting->CooldownParam->SecondsToUnlock = 0;
  // A step alone does not end the wait, even at 0 seconds. The quest looks at it again when the
  // quest log changes, which the probe entry brings about; it is removed at once so that the
  // counts at the end stay true.
  game.run.Step();
  EXPECT_EQ(quest->State, 10);
  auto quests = game.run.Container().Resolve<progress::IQuestsModel>();
  quests->AddNewTextQuest("probe", "t", "d", InteractiveObjectID::NPC_City_Board, false);
  quests->RemoveQuest("probe");
  EXPECT_EQ(quest->State, 13);

  // Taken just before the paying tap, so that the difference of 250 is the reward alone and not
  // money the player held before.
  const std::int32_t soft = game.Soft();
  // The start's first tools already showed theirs.
  const auto shownBefore = game.popup->rewards;
  game.Tap(person);
  EXPECT_EQ(game.Soft() - soft, 250);
  auto shown = shownBefore;
  shown.push_back("Soft 250");
  EXPECT_EQ(game.popup->rewards, shown);
  EXPECT_EQ(game.statistics->sink->events, std::vector<std::string>{"SeasonQuest_Reward soft=250"});
  EXPECT_EQ(completed, 1);
  // The next quest starts inside the paying tap, with no step between. `quest` still holds the
  // finished one, so the two pointers can't be equal by a reused address.
  ASSERT_NE(game.Current(), quest);
  EXPECT_EQ(game.Current()->State, 2);
  EXPECT_EQ(game.State().SeasonQuestState.QuestCounter, 1);
  // One entry in the log and one message are left after the change of quests; anything left over
  // from the finished quest or the probe would raise these counts.
  EXPECT_EQ(game.State().Quests.size(), 1u);
  EXPECT_EQ(game.State().Messages.size(), 1u);
}

// Without doubles: the person's line goes to the game's dialogue window and its continue moves the quest on.
TEST_F(QuestScriptsRoadTest, ASeasonQuestSpeaksThroughTheGamesDialogueWindow) {
  // The start of StartedGame is repeated here without its registrations, because its fake dialogue
  // would take the place of the window under test.
  scenarios::testing::ScopedCoreRandom coreRandom{3};
  testing::GameRun run(data_.Path(), "_Start");
  run.engine.GetRandom().SetSeed(3);
  run.Step();
  ASSERT_TRUE(run.RunUntil([&] { return run.ActiveScene().starts_with("LOC_"); }, 10.f));
  auto seasons = run.Container().Resolve<scenarios::SeasonQuestsManager>();
  seasons->IsActivated(true);
  auto quest = run.Container().Resolve<ISaveController>()->GetGameState()->SeasonQuestState.CurrentSeasonQuest;
  ASSERT_NE(quest, nullptr);
  auto window = run.Container().Resolve<ui::DialogueMediator>();
  int continues = 0;
  window->ContinueButtonClicked() += [&] { ++continues; };

  std::static_pointer_cast<world::InteractiveObjectsManager>(run.Container().Resolve<world::IInteractiveObjectsManager>())
      ->OnPersonClicked(quest->InteractiveObjectID,
                        run.Container().Resolve<world::CharacterControl>()->CharWorldPosition());
  EXPECT_TRUE(window->IsShown());
  EXPECT_NE(window->View(), nullptr) << "the packaged dialogue template is built";
  // State 4 is the line being spoken: the quest stays there until the window reports the continue.
  EXPECT_EQ(quest->State, 4);
  EXPECT_FALSE(run.log.ContainsSubstring(LogLevel::Warning, "No dialogue box"));

  // Calls the handler of the continue button directly, so no pointer input or layout is involved.
  window->OnMessageContinueButtonClick();
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(quest->State, 6) << "the collect quest is drawn and the quest waits for its cards";
  auto& quests = run.Container().Resolve<ISaveController>()->GetGameState()->Quests;
  ASSERT_TRUE(quests.contains(quest->Id));
  EXPECT_EQ(quests.at(quest->Id)->QuestType, progress::QuestType::Collect);
}

// Three starts on one folder. The first two live in their own blocks, so each has quit and is gone
// before the next one reads the save.
TEST_F(QuestScriptsRoadTest, AQuestWaitingForItsCooldownResumesAfterARestartWithoutTakingCardsAgain) {
  std::string id;
  std::vector<std::pair<std::string, std::int32_t>> inventory;
  {
    StartedGame game(data_.Path());
    game.Seasons()->IsActivated(true);
    auto quest = game.Current();
    id = quest->Id;
    game.Tap(quest->InteractiveObjectID);
    game.dialogue->Continue();
    auto groups = game.run.Container().Resolve<CollectableGroupsDB>();
    // One card more than needed per target: a need of 2 gets 3, and 1 remains after the hand-in. A
    // restart that took cards again would show in that remainder.
    for (const auto& target : game.Quest(id)->CollectibleParams)
      game.Inventory().Add(groups->GetByID(target->CollectItemName)->ItemsId.front(), target->NeedToCollect + 1);
    game.Tap(quest->InteractiveObjectID);
    game.dialogue->Continue();
    ASSERT_EQ(quest->State, 10);
    for (const auto& held : game.Inventory().GetInventoryIdsExist())
      inventory.emplace_back(held, game.Inventory().GetQuantity(held));
    ASSERT_FALSE(inventory.empty());
    game.run.Quit();
  }
  {
    // Starts at the same default time as the first run, so the 60 seconds are not over and the
    // quest has to stay at 10.
    StartedGame game(data_.Path());
    auto quest = game.Current();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->Id, id);
    EXPECT_EQ(quest->State, 10);
    std::vector<std::pair<std::string, std::int32_t>> after;
    for (const auto& held : game.Inventory().GetInventoryIdsExist())
      after.emplace_back(held, game.Inventory().GetQuantity(held));
    EXPECT_EQ(after, inventory);
    // Resuming must not speak the earlier lines again.
    EXPECT_TRUE(game.dialogue->shown.empty());
    game.run.Quit();
  }
  // Started again after the wait: it ends inside the start-up.
  StartedGame game(data_.Path(), *core::DateTime::ParseIso("2026-05-01T10:05:00Z"));
  // Five minutes are 300 seconds, well past the 60 of the wait. No tap or change of the log is
  // made here: the start-up itself has moved the quest on.
  EXPECT_EQ(game.Current()->State, 13);
  EXPECT_EQ(game.Quest(id)->QuestType, progress::QuestType::TextDescription);
  EXPECT_EQ(game.Quest(id)->QuestDescription, game.Current()->DescriptionForQuestAfterColldown);
}

TEST_F(QuestScriptsRoadTest, SavedStatesFromOutsideAreLoggedAndReadSoundly) {
  std::string saved;
  {
    StartedGame game(data_.Path());
    game.Seasons()->IsActivated(true);
    game.run.Quit();
    // Read after the quit, so the text holds the activated quest. Both cases below are made from
    // this one text, so the first leaves no trace in the second.
    saved = engine::Preferences::Current().GetString(SaveController::kGameStateKey, "");
  }
  // Below 0 the quest starts over; past its end it completes and the next one starts.
  for (const auto& [state, line] : {std::pair{-3, "is below 0"}, std::pair{40, "is past the last command"}}) {
    SCOPED_TRACE(state);
    auto tree = JsonUtils::Parse(saved);
    ASSERT_TRUE(tree);
    (*tree)["SeasonQuestState"]["CurrentSeasonQuest"]["State"] = state;
    engine::Preferences::Current().SetString(SaveController::kGameStateKey, JsonUtils::Dump(*tree));
    // Must come before the game is built, since its start reads the stored state.
    engine::Preferences::Current().Save();
    StartedGame game(data_.Path());
    EXPECT_TRUE(game.run.log.ContainsSubstring(LogLevel::Error, line));
    ASSERT_NE(game.Current(), nullptr);
    // Both cases end at 2, one with the quest begun anew and the other with its successor, so it
    // is the log line above that tells them apart. The single listener shows that the recovery did
    // not subscribe twice.
    EXPECT_EQ(game.Current()->State, 2);
    EXPECT_EQ(game.Objects()->ListenerCount(game.Current()->InteractiveObjectID), 1u);
    game.run.Quit();
  }
}

// Three runs share the folder, at the edge of the chain's window, inside it and after it. Only the
// first sets NewYearQuestEnabled; the later ones go by the saved state.
TEST_F(QuestScriptsRoadTest, TheNewYearChainAroundTheAtticsTree) {
  const auto tree = InteractiveObjectID::UP_Attic_ChristmasTree;
  const auto upgrade = progress::LocationUpgradeID::UP_Attic_ChristmasTree;
  {
    // Exactly at the window's start nothing joins, even when switched on.
    StartedGame game(data_.Path(), *core::DateTime::ParseIso("2016-11-21T23:00:00Z"));
    game.State().NewYearQuestEnabled = true;
    // The run starts an hour early, and the clock is then put on the boundary and the check called
    // by hand, so that exactly midnight is what gets tested.
    game.run.deviceClock.Set(*core::DateTime::ParseIso("2016-11-22T00:00:00Z"));
    game.Chains()->CheckDB();
    EXPECT_FALSE(game.Chains()->Contains("NewYearQuest"));
    game.run.Quit();
  }
  {
    StartedGame game(data_.Path(), *core::DateTime::ParseIso("2016-11-22T12:00:00Z"));
    ASSERT_TRUE(game.Chains()->Contains("NewYearQuest"));
    EXPECT_TRUE(game.State().InteractiveObjectsIsVisible.at(tree));
    EXPECT_TRUE(game.State().Messages.contains("NewYearQuest"));
    EXPECT_EQ(game.Quest("NewYearQuest")->QuestType, progress::QuestType::TextDescription);

    // The attic's tree follows the chain.
    engine::SceneLoader& loader = game.run.engine.GetSceneLoader();
    loader.LoadScene("LOC_Attic_Level1");
    ASSERT_TRUE(game.run.RunUntilScene("LOC_Attic_Level1", 2.f));
    // A plain pointer into the loaded scene, used again at the end of this run: the attic must
    // stay loaded until then.
    engine::Node* treeNode = game.run.engine.GetWorld().FindNode("NewYearQuest/ChristmasTree");
    ASSERT_NE(treeNode, nullptr);
    EXPECT_TRUE(treeNode->ActiveSelf());

    game.Tap(tree);
    auto& design = *game.run.Container().Resolve<QuestScenarioDB>()->NewYearQuest;
    // One continue per line of the design data, so the test follows a change in the dialogue's
    // length. The last one moves the chain on to collecting.
    for (std::size_t i = 0; i < design.FirstDialog.size(); ++i) game.dialogue->Continue();
    EXPECT_EQ(game.Quest("NewYearQuest")->QuestType, progress::QuestType::Collect);
    // The upgrade window was asked for and opens.
    const auto* upgradeWindow = game.run.Container().Resolve<progress::LocationUpgradeMediator>()->GetView();
    ASSERT_NE(upgradeWindow, nullptr);
    EXPECT_TRUE(upgradeWindow->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(game.run.log.Contains(LogLevel::Error, "Can't find GuiPanel with ID = LocationUpgrade"));
    // Each pass is one level of the tree and the dialogue that follows it; the reward is checked
    // after the last.
    for (const auto* lines : {&design.SecondDialog, &design.ThirdDialog, &design.FinalDialog}) {
      // Every level of the tree paid for, its wait skipped from the quest log, then completed.
      game.run.Container().Resolve<CurrencyModel>()->GainCurrency(300, CurrencyType::Soft);
      game.Inventory().Add("fam_snowlark_1", 3);
      game.Inventory().Add("plant_frostmint_1", 3);
      game.Upgrades()->StartLocationUpgrade(upgrade);
      // Stops here if the money and cards just given did not pay for the level, since the skip and
      // the completion need a running upgrade.
      ASSERT_EQ(game.Upgrades()->GetLocationUpgradeState(upgrade), progress::LocationUpgradeState::InProgress);
      game.Upgrades()->OnLocationUpgradeQuestHardSkipped(upgrade);
      game.Upgrades()->CompleteLocationUpgrade(upgrade);
      for (std::size_t i = 0; i < lines->size(); ++i) game.dialogue->Continue();
    }
    EXPECT_EQ(game.popup->rewards.back(), "Soft 250");
    EXPECT_TRUE(game.State().Quests.empty());
    EXPECT_TRUE(game.State().Messages.empty());
    // The tree stops being an interactive object, yet its node in the attic stays active and the
    // finished chain stays listed while the window lasts.
    EXPECT_FALSE(game.State().InteractiveObjectsIsVisible.at(tree));
    EXPECT_EQ(game.Upgrades()->GetLocationUpgradeState(upgrade), progress::LocationUpgradeState::Complete);
    EXPECT_TRUE(game.Chains()->Contains("NewYearQuest"));
    EXPECT_TRUE(treeNode->ActiveSelf());
    game.run.Quit();
  }
  // A start after the window aborts the saved chain in that one start.
  StartedGame game(data_.Path(), *core::DateTime::ParseIso("2016-11-23T08:00:00Z"));
  EXPECT_FALSE(game.Chains()->Contains("NewYearQuest"));
  EXPECT_FALSE(game.State().QuestScenarios.contains("NewYearQuest"));
  EXPECT_FALSE(game.State().InteractiveObjectsIsVisible.at(tree));
  // Aborting the chain takes away its saved scenario but not what the player built: the upgrade
  // remains complete.
  EXPECT_EQ(game.Upgrades()->GetLocationUpgradeState(upgrade), progress::LocationUpgradeState::Complete);
}

}  // namespace
}  // namespace app
