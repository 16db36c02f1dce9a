// The code-built quest chains: the manager's registry and date window, the new-year chain's whole road,
// restarts, saved indices from outside, and the scene objects that follow a chain.

#include "scenarios/quest_scenario_manager.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"
#include "engine/node.h"
#include "engine/world.h"
#include "scenarios/new_year_quest_chain.h"
#include "scenarios/quest_scenario_object.h"
#include "scenarios/quest_script_fixture.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using progress::LocationUpgradeID;
using progress::LocationUpgradeState;
using world::InteractiveObjectID;

// The two constants share a name but belong to different enums: kTree addresses the object that is
// shown and tapped, kTreeUpgrade the upgrade record that moves through its states.
constexpr auto kTree = InteractiveObjectID::UP_Attic_ChristmasTree;
constexpr auto kTreeUpgrade = LocationUpgradeID::UP_Attic_ChristmasTree;

ui::DialogData Line(const std::string& text, bool self = false) {
  ui::DialogData line;
  line.Id = InteractiveObjectID::NPC_Tirelle;
  line.Text = text;
  line.IsSelfMessage = self;
  return line;
}

class QuestScenariosTest : public testing::QuestScriptFixture {
 protected:
  // Fills the design record, sets the clock inside the date window and turns the switch on. No
  // chain runs yet: it joins when a test first asks for Chains(), so a test can still change the
  // state before that.
  QuestScenariosTest() {
    NewYearQuest& design = *scenarioDb->NewYearQuest;
    // This id and the State of 5 must not reach the running chain: after joining, its id is
    // "NewYearQuest" and it starts from command 0.
    design.QuestScenarioId = "design";
    design.State = 5;
    design.QuestId = "NewYearQuest";
    design.FirstDialog = {Line("ny_1a"), Line("ny_1b", true)};
    design.SecondDialog = {Line("ny_2a")};
    design.ThirdDialog = {Line("ny_3a")};
    design.FinalDialog = {Line("ny_end_a"), Line("ny_end_b"), Line("ny_end_c")};
    for (auto* list : {&design.FirstUpgrade, &design.SecondUpgrade, &design.ThirdUpgrade}) {
      auto target = std::make_shared<progress::CollectibleParam>();
      target->CollectItemName = "owl";
      target->NeedToCollect = 1;
      list->push_back(target);
    }
    design.Messages = {"ny_msg_0", "ny_msg_1", "ny_msg_2", "ny_msg_3"};
    design.QuestTitles = "ny_title";
    // Ten texts cover the whole road: 0 before the tap, 1 after the first dialogue, then three for
    // each of the three levels, the last at 3 * 2 + 3 = 9.
    for (int i = 0; i < 10; ++i) design.QuestDescriptions.push_back("ny_desc_" + std::to_string(i));
    design.Reward = 250;
    clock->Set(app::testing::Utc(2016, 11, 22, 12));
    State().NewYearQuestEnabled = true;
  }

  // Gives the record held in the game state, not a copy, so a test that writes to it edits the
  // save. Null when the chain has left the map or the entry has another type.
  std::shared_ptr<NewYearQuest> Running() {
    auto it = State().QuestScenarios.find("NewYearQuest");
    return it == State().QuestScenarios.end() ? nullptr : std::dynamic_pointer_cast<NewYearQuest>(it->second);
  }
  LocationUpgradeState TreeState() { return Upgrades()->GetLocationUpgradeState(kTreeUpgrade); }
  bool TreeVisible() { return State().InteractiveObjectsIsVisible.at(kTree); }
  void Continue(int lines) {
    for (int i = 0; i < lines; ++i) dialogue->Continue();
  }
  // One level of the tree's upgrade, as the upgrade window drives it.
  void UpgradeTreeOnce() {
    Upgrades()->StartLocationUpgrade(kTreeUpgrade);
    Upgrades()->FinishLocationUpgrade(kTreeUpgrade);
    Upgrades()->CompleteLocationUpgrade(kTreeUpgrade);
  }
};

TEST_F(QuestScenariosTest, TheChainJoinsStrictlyInsideItsWindowWhenSwitchedOn) {
  struct Case {
    core::DateTime now;
    bool enabled;
    bool added;
  };
  // Both ends of the window are exclusive: midnight of the 22nd is too early and one second later
  // is inside; 23:59:59 is inside and midnight of the 23rd is too late. With the switch off, noon
  // of the same day adds nothing.
  const std::vector<Case> cases = {
      {app::testing::Utc(2016, 11, 21, 23, 59), true, false},
      {app::testing::Utc(2016, 11, 22), true, false},
      {app::testing::Utc(2016, 11, 22, 0, 0, 1), true, true},
      {app::testing::Utc(2016, 11, 22, 12), false, false},
      {app::testing::Utc(2016, 11, 22, 23, 59, 59), true, true},
      {app::testing::Utc(2016, 11, 23), true, false},
      {app::testing::Utc(2026, 5, 1), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.ToIsoString());
    // The state, the clock and the switch are set before Restart, since the manager decides about
    // joining when it is made. A chain left from the row before would otherwise count as a saved
    // one.
    State().QuestScenarios.clear();
    clock->Set(c.now);
    State().NewYearQuestEnabled = c.enabled;
    Restart();
    EXPECT_EQ(Chains()->Contains("NewYearQuest"), c.added);
  }
  // Switched on inside the window, as the scenario action does: the chain joins at once.
  State().QuestScenarios.clear();
  clock->Set(app::testing::Utc(2016, 11, 22, 12));
  State().NewYearQuestEnabled = false;
  Restart();
  ASSERT_FALSE(Chains()->Contains("NewYearQuest"));
  State().NewYearQuestEnabled = true;
  Chains()->CheckDB();
  EXPECT_TRUE(Chains()->Contains("NewYearQuest"));
  // A second check must find the chain already there and leave a single entry.
  Chains()->CheckDB();
  EXPECT_EQ(Chains()->GetQuestIds(), std::vector<std::string>{"NewYearQuest"});
}

TEST_F(QuestScenariosTest, TheNewYearChainFromTheTreeToItsReward) {
  auto chains = Chains();
  auto chain = chains->FindChain("NewYearQuest");
  ASSERT_NE(chain, nullptr);
  // 39 commands and one per dialogue line.
  EXPECT_EQ(chain->Commands().size(), 39u + 2 + 1 + 1 + 3);
  EXPECT_EQ(Running()->QuestScenarioId, "NewYearQuest");
  // The design record stays the design's.
  EXPECT_NE(Running(), scenarioDb->NewYearQuest);
  // The fixture set 5, so joining puts the design's index back to 0, while the running record
  // counts on by itself.
  EXPECT_EQ(scenarioDb->NewYearQuest->State, 0);

  EXPECT_TRUE(TreeVisible());
  EXPECT_EQ(State().Messages.at("NewYearQuest")->Sender, "UP_Attic_ChristmasTree");
  EXPECT_EQ(State().Messages.at("NewYearQuest")->Text, "ny_msg_0");
  EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_0");
  // Commands 0 to 2 finish without waiting; the index rests on 3, the wait for the tap on the
  // tree.
  EXPECT_EQ(Running()->State, 3);

  Tap(kTree);
  EXPECT_FALSE(State().Messages.contains("NewYearQuest"));
  EXPECT_EQ(dialogue->shown, (std::vector<std::string>{"NPC_Tirelle: ny_1a"}));
  // Two lines need two steps: the first brings up ny_1b, the second closes the dialogue and lets
  // the chain go on to the upgrade window and the collect quest.
  Continue(2);
  EXPECT_EQ(dialogue->shown.back(), "NPC_Tirelle: ny_1b (self)");
  EXPECT_EQ(gui->calls, std::vector<std::string>{"show LocationUpgrade int 0 text "});
  EXPECT_EQ(Quest("NewYearQuest")->GetQuestType(), progress::QuestType::Collect);
  EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_1");

  const std::vector<std::string> afterEachLevel = {"ny_msg_1", "ny_msg_2", "ny_msg_3"};
  // Each level uses three descriptions: at level 0 number 2 on the start, 3 on the finish and 4
  // after the dialogue; at level 1 numbers 5, 6 and 7; at level 2 numbers 8 and 9.
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    Upgrades()->StartLocationUpgrade(kTreeUpgrade);
    EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_" + std::to_string(3 * level + 2));
    Upgrades()->FinishLocationUpgrade(kTreeUpgrade);
    EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_" + std::to_string(3 * level + 3));
    EXPECT_EQ(State().Messages.at("NewYearQuest")->Text, afterEachLevel[static_cast<std::size_t>(level)]);
    Upgrades()->CompleteLocationUpgrade(kTreeUpgrade);
    EXPECT_FALSE(State().Messages.contains("NewYearQuest"));
    // Levels 0 and 1 are followed by the one-line second and third dialogues. After level 2 the
    // three final lines come instead, and the quest is already gone, so they are handled below the
    // loop.
    if (level < 2) {
      Continue(1);
      EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_" + std::to_string(3 * level + 4));
    }
  }
  // The final lines, then the reward; the chain waits for its date.
  EXPECT_EQ(Quest("NewYearQuest"), nullptr);
  // Taken before the final lines are stepped through, because the reward is paid after the last of
  // them; comparing the difference keeps the check independent of the starting balance.
  const std::int32_t soft = Wallet()->GetCurrentCurrency(app::CurrencyType::Soft);
  Continue(3);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft) - soft, 250);
  EXPECT_EQ(popup->rewards.back(), "Soft 250");
  EXPECT_TRUE(statistics->sink->events.empty());
  EXPECT_FALSE(TreeVisible());
  EXPECT_EQ(TreeState(), LocationUpgradeState::Complete);
  EXPECT_TRUE(chains->Contains("NewYearQuest"));

  // The date: the chain completes, every command is undone (the reward stays paid) and it leaves.
  int changes = 0;
  // Subscribed this late, the counter sees the chain leaving and not its joining.
  chains->OnChangeState += [&] { ++changes; };
  clock->Set(app::testing::Utc(2017, 1, 26, 0, 0, 1));
  // Moving the clock does not wake the wait by itself; the timer's update makes it compare the
  // date.
  timer->Update();
  EXPECT_FALSE(chains->Contains("NewYearQuest"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft) - soft, 250);
  EXPECT_TRUE(State().Quests.empty());
  EXPECT_TRUE(State().Messages.empty());
  EXPECT_FALSE(TreeVisible());
  EXPECT_EQ(TreeState(), LocationUpgradeState::Complete);
  // Undoing the commands does not take back the three levels that were completed.
  EXPECT_EQ(Upgrades()->Record(kTreeUpgrade)->Level, 3);
}

TEST_F(QuestScenariosTest, AStartAfterTheWindowAbortsASavedChainInOneStart) {
  Chains();
  Tap(kTree);
  Continue(2);
  ASSERT_TRUE(Running());
  // The chain waits for the first upgrade when the day ends. The next manager has to abort it
  // while starting, without a further check or timer step.
  clock->Set(app::testing::Utc(2016, 11, 23, 8));
  Restart();
  Chains();
  EXPECT_FALSE(State().QuestScenarios.contains("NewYearQuest"));
  EXPECT_TRUE(State().Quests.empty());
  EXPECT_TRUE(State().Messages.empty());
  EXPECT_FALSE(TreeVisible());
  // No upgrade was started in this test, so the Complete state comes from aborting the chain.
  EXPECT_EQ(TreeState(), LocationUpgradeState::Complete);
}

TEST_F(QuestScenariosTest, ARestartResumesOnlyTheWaitingCommandAndFindsAReachedStateAtOnce) {
  Chains();
  Tap(kTree);
  Continue(2);
  // The index of the wait for the upgrade to start. Resuming must neither move it nor run the
  // commands before it again, which would show the window twice.
  const int waitingForStart = Running()->State;
  Restart();
  Chains();
  EXPECT_EQ(Running()->State, waitingForStart);
  EXPECT_TRUE(gui->calls.size() == 1u);  // the window was not shown again
  // The upgrade reached its state while the game was closed.
  Restart();
  // Written between Restart and Chains(), when no command is listening, and without an event. The
  // resumed wait can notice it only by checking the state in its own Execute.
  Upgrades()->Record(kTreeUpgrade)->LocationUpgradeState = LocationUpgradeState::InProgress;
  Chains();
  EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_2");
  // Two commands on: the wait for the start has ended and the one that sets description 2 has run,
  // so the chain now waits for the finish.
  EXPECT_EQ(Running()->State, waitingForStart + 2);
}

TEST_F(QuestScenariosTest, SavedIdsAndStatesFromOutsideAreReadSoundly) {
  Chains();
  auto saved = Running();
  // The save disagrees with its own key: the key wins, so completion finds the chain.
  saved->QuestScenarioId = "Other";
  saved->State = -3;
  Restart();
  Chains();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is below 0"));
  EXPECT_EQ(saved->QuestScenarioId, "NewYearQuest");
  // An index of -3 is logged and taken as 0, after which the chain runs its first three commands
  // and stops at the tap wait as a new one does.
  EXPECT_EQ(saved->State, 3);

  // Past the last command: the chain completes (every command undone, the tree's upgrade complete); the
  // window being open still, the design's chain joins again from its start.
  saved->State = 400;
  Restart();
  Chains();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is past the last command"));
  // Undoing runs down to the first command and leaves the old record at 0. The chain that joins
  // next has a record of its own, which is why Running() differs from saved and stands at 3.
  EXPECT_EQ(saved->State, 0);
  EXPECT_EQ(TreeState(), LocationUpgradeState::Complete);
  ASSERT_NE(Running(), nullptr);
  EXPECT_NE(Running(), saved);
  EXPECT_EQ(Running()->State, 3);
}

TEST_F(QuestScenariosTest, ASavedChainMissingDescriptionsLogsAndGoesOn) {
  Chains();
  // Descriptions 0 and 1 remain. The saved index is 3, so the commands that need description 2 and
  // message 0 are not run on resuming; the errors are logged all the same, and the chain still
  // reaches description 1.
  Running()->QuestDescriptions.resize(2);
  Running()->Messages.clear();
  Restart();
  Chains();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "has no QuestDescriptions[2]"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "has no Messages[0]"));
  Tap(kTree);
  Continue(2);
  EXPECT_EQ(Quest("NewYearQuest")->GetQuestDescription(), "ny_desc_1");
}

TEST_F(QuestScenariosTest, AddingAndRemovingByIdWithTheirErrors) {
  auto chains = Chains();
  int changes = 0;
  chains->OnChangeState += [&] { ++changes; };
  chains->AddQuestScenario("NewYearQuest", std::make_shared<NewYearQuest>());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Quest with id \"NewYearQuest\" already exists"));
  chains->RemoveQuestScenario("absent");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find quest with id \"absent\""));
  // Neither refusal may raise the change event, or the scene objects would refresh for nothing.
  EXPECT_EQ(changes, 0);
  chains->RemoveQuestScenario("NewYearQuest");
  EXPECT_EQ(changes, 1);
  // Removal does not let the chain join again by itself although the window is open; that takes a
  // CheckDB call.
  EXPECT_TRUE(chains->GetQuestIds().empty());
  EXPECT_TRUE(State().Quests.empty());
  EXPECT_TRUE(State().Messages.empty());
}

// A chain without commands, to see the empty list's error.
class EmptyChain final : public QuestScenarioChain {
 public:
  using QuestScenarioChain::QuestScenarioChain;
  // Executes without adding a command first, which is what leaves the list empty.
  void Initilize() override { Execute(); }

 protected:
  void ExtraAbortOperations() override {}
};

TEST_F(QuestScenariosTest, AbortUndoesDownToTheFirstCommandAndLeavesTheRunningSubscription) {
  auto chain = Chains()->FindChain("NewYearQuest");
  // Read before Abort, which sets the index back to 0; the test still needs the position of the
  // command that was waiting.
  const auto running = static_cast<std::size_t>(Running()->State);
  ASSERT_EQ(chain->Commands()[running]->Done.Count(), 1u);
  chain->Abort();
  EXPECT_EQ(Running()->State, 0);
  // Abort undoes the command's effects, its tap listener included, but does not detach the chain
  // from its Done event. Code that counts on Done being empty after an abort would be wrong.
  EXPECT_EQ(chain->Commands()[running]->Done.Count(), 1u);
  EXPECT_TRUE(State().Quests.empty());
  EXPECT_TRUE(State().Messages.empty());
  EXPECT_FALSE(TreeVisible());
  EXPECT_EQ(Objects()->ListenerCount(kTree), 0u);
  EXPECT_EQ(TreeState(), LocationUpgradeState::Complete);
}

TEST_F(QuestScenariosTest, AChainWithoutCommandsLogsAndStaysIdle) {
  auto chain = std::make_shared<EmptyChain>(std::make_shared<NewYearQuest>());
  chain->Initilize();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There are no commands in list"));
  // With no command to undo, Abort must cope with the empty list and leave the index at 0.
  chain->Abort();
  EXPECT_EQ(chain->Record()->State, 0);
}

TEST_F(QuestScenariosTest, ChainsThatCompleteDuringTheStartAreNotVisitedAgain) {
  // Two saved chains; the first completes and leaves the map during the walk.
  Chains();
  auto first = Running();
  State().QuestScenarios.clear();
  // Copies of the record, so the two entries can carry different indices. 1000 lies past the last
  // command and completes at once; 3 goes on waiting for the tap.
  auto done = std::make_shared<NewYearQuest>(*first);
  done->State = 1000;
  auto waiting = std::make_shared<NewYearQuest>(*first);
  waiting->State = 3;
  State().QuestScenarios["Done"] = done;
  State().QuestScenarios["NewYearQuest"] = waiting;
  Restart();
  auto chains = Chains();
  EXPECT_EQ(chains->GetQuestIds(), std::vector<std::string>{"NewYearQuest"});
  EXPECT_EQ(chains->FindChain("Done"), nullptr);
  EXPECT_EQ(waiting->State, 3);
}

TEST_F(QuestScenariosTest, TheStoredFormKeepsItsTypeAndRejectsAnUnknownOne) {
  Chains();
  const std::string text = app::JsonUtils::GetJsonString(State());
  // The search text has no closing quote, so the stored type name may go on after this prefix.
  EXPECT_NE(text.find("\"$type\":\"Zerv.Tavik.QuestScenarios.NewYearQuest"), std::string::npos);
  app::GameState reread;
  std::string error;
  ASSERT_TRUE(app::JsonUtils::FillFromJson(reread, text, app::JsonReadMode::Strict, &error)) << error;
  auto back = std::dynamic_pointer_cast<NewYearQuest>(reread.QuestScenarios.at("NewYearQuest"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->State, 3);
  EXPECT_EQ(back->FirstDialog.size(), 2u);
  EXPECT_EQ(back->QuestDescriptions[9], "ny_desc_9");

  // A chain under a type the allow-list does not name is refused with the stored form's own error.
  std::string foreign = text;
  const std::string type = "Zerv.Tavik.QuestScenarios.NewYearQuest";
  // Replaces the first occurrence, which is enough for the whole document to be refused.
  foreign.replace(foreign.find(type), type.size(), "Zerv.Tavik.QuestScenarios.ForceQuest");
  app::GameState refused;
  EXPECT_FALSE(app::JsonUtils::FillFromJson(refused, foreign, app::JsonReadMode::Strict, &error));
  EXPECT_NE(error.find("Type not allowed: Zerv.Tavik.QuestScenarios.ForceQuest"), std::string::npos) << error;
}

TEST_F(QuestScenariosTest, SceneObjectsFollowTheirChain) {
  engine::World& world = engine.GetWorld();
  engine::Node* holder = world.CreateNode("NewYearQuestObjects");
  engine::Node* tree = world.CreateNode("ChristmasTree");
  // The tree is a child of the follower's node, so destroying the holder at the end takes both
  // away.
  tree->SetParent(holder);
  auto* follower = holder->AddComponent<QuestScenarioObject>();
  follower->QuestId = "NewYearQuest";
  follower->QuestObjects = {engine::Ref<engine::Node>::FromThis(tree)};
  follower->OnInjected();
  EXPECT_TRUE(tree->ActiveSelf());  // the chain joined when the manager was made for the follower
  Chains()->RemoveQuestScenario("NewYearQuest");
  EXPECT_FALSE(tree->ActiveSelf());
  Chains()->CheckDB();
  EXPECT_TRUE(tree->ActiveSelf());
  const std::size_t listeners = Chains()->OnChangeState.Count();
  engine::DestroyImmediate(holder);
  // Exactly one handler fewer: the destroyed follower must leave the event, or the next change
  // would call into a component that is gone.
  EXPECT_EQ(Chains()->OnChangeState.Count(), listeners - 1);
}

}  // namespace
}  // namespace scenarios
