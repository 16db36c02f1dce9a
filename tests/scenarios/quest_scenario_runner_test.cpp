/*
 * Drives the scenario runner through fresh starts, resumes, start requests, skips, finishes and
 * disposal, and checks the result against the save map in the game state. Scenario documents are
 * built as JSON and put in place first, then saves are planted, and Initialize turns them into
 * running state machines. A machine enters its first state only with the next Step, so whatever is
 * checked between Initialize and Step sees it before that. TestScenarioStep actions report each
 * enter, exit, load and release as a line, and TakeActions hands over the lines gathered since its
 * last call, which pins down the order of events.
 */
#include "scenarios/quest_scenario_runner.h"

#include <gtest/gtest.h>

#include "app/models/currency_model.h"
#include "app/models/tools_model.h"
#include "collecting/charge_tools_fixture.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "progress/recording_reward_popup.h"
#include "scenario_fixture.h"
#include "scenarios/runtime_prefs.h"
#include "ui/fader_mediator.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;
using collecting::ToolType;
using testing::TakeActions;

// Builds one state with an action for each id, in the given order. StepState("State 3", {"s3a",
// "s3b"}, "End") gives two actions and one FINISHED transition to End. An empty next leaves the
// transitions out, so the state has nowhere to go once its actions finish.
Json StepState(const std::string& name, Lines ids, const std::string& next, bool final = false) {
  Json actions = Json::array();
  // nlohmann::json reads a braced list as an object only when every element is a pair that starts
  // with a string. The extra braces around the Id pair make params an object; without them it
  // would become the array ["Id", id].
  for (const auto& id : ids) actions.push_back({{"type", "TestScenarioStep"}, {"params", {{"Id", id}}}});
  Json state = {{"name", name}, {"actions", actions}};
  // The explicit array keeps transitions a list even though it holds a single entry.
  if (!next.empty()) state["transitions"] = Json::array({{{"on", "FINISHED"}, {"to", next}}});
  if (final) state["final"] = true;
  return state;
}

// The closing state of a scenario. Entering it runs ScenarioFinishAction, which takes the scenario
// out of the running ones and removes its save, so a tutorial that gets here leaves nothing to
// resume.
Json FinishState() {
  return {{"name", "End"}, {"final", true}, {"actions", Json::array({{{"type", "ScenarioFinishAction"}}})}};
}

// Builds the stored progress of one scenario. A null executed list and an empty one are different
// inputs, and the tests below use both: a list that starts as null stays null until a write has
// something to hold. The time pointer defaults to an empty string and not to null, which is also
// what a newly given save carries.
std::shared_ptr<ScenarioSave> Saved(const std::string& name, std::optional<std::string> state,
                                    std::optional<Lines> executed, std::optional<std::string> timePointer = "") {
  auto save = std::make_shared<ScenarioSave>();
  save->ScenarioName = name;
  save->SavedStateName = std::move(state);
  save->ExecutedActions = std::move(executed);
  save->TimePointer = std::move(timePointer);
  return save;
}

// Puts three small scenarios in place before any runner is made. Their kind matters as much as
// their states: the tutorial one is stopped by the tutorial skip, while a NonTutorial one turns
// the tutorial mode off and keeps the skip from starting the bus stop.
struct QuestScenarioRunnerTest : testing::ScenarioFixture, ::testing::Test {
  QuestScenarioRunnerTest() {
    // The one scenario here that can end by itself: State 2 leads to State 3, and State 3 leads to
    // the finish state once both s3a and s3b are done.
    PutScenario("Unlock1_Tutorial",
                testing::ScenarioDocument("Unlock1_Tutorial", "Tutorial",
                                          Json::array({StepState("State 2", {"s2"}, "State 3"),
                                                       StepState("State 3", {"s3a", "s3b"}, "End"), FinishState()})));
    // Wait has no transition and no finish action, so Side keeps running until a test ends it
    // through the runner.
    PutScenario("Side", testing::ScenarioDocument("Side", "NonTutorial",
                                                  Json::array({StepState("First", {"f"}, "Wait"),
                                                               StepState("Wait", {"w"}, "")})));
    PutScenario("Unlock2_Busstop", testing::ScenarioDocument("Unlock2_Busstop", "NonTutorial",
                                                             Json::array({StepState("Bus", {"bus"}, "")})));
  }
  // Plants saves as if an earlier run had left them. The flag has to be set as well, since without
  // it Initialize treats the run as a first start. The scenario name is the map key, so each save
  // must have one, and a second save under the same name would replace the first.
  void GiveSaves(std::vector<std::shared_ptr<ScenarioSave>> saves) {
    player->FirstScenarioGiven(true);
    for (auto& s : saves) State().ScenarioSaves.insert_or_assign(*s->ScenarioName, s);
  }
  // Finishes the actions that are active at the moment of the call. They are copied first because
  // the last Finish can move the machine on to its next state and so change the active actions in
  // mid-loop; the actions of the new state must stay unfinished.
  static void FinishActive(engine::fsm::StateMachine& machine) {
    const auto actions = machine.ActiveActions();
    for (const auto& action : std::vector(actions.begin(), actions.end())) action->Finish();
  }
};

// Follows the tutorial from the first start to its end, checking the save after each step.
// FirstScenarioGiven is not set beforehand, which is what makes Initialize give the main tutorial.
TEST_F(QuestScenarioRunnerTest, AFreshRunGivesTheMainTutorialAndWritesProgressOnEveryStateEntry) {
  auto runner = Runner();
  int writes = 0;
  // Subscribed before Initialize, so a write made during start-up would be counted too. The count
  // of 1 after the first frame therefore also shows that Initialize itself raises nothing.
  runner->QuestScenarioSave().Subscribe([&writes] { ++writes; });
  runner->Initialize();

  EXPECT_TRUE(player->FirstScenarioGiven());
  ASSERT_EQ(State().ScenarioSaves.size(), 1u);
  auto tutorial = SaveOf("Unlock1_Tutorial");
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->TimePointer, "");
  EXPECT_EQ(tutorial->SavedStateName, std::nullopt);
  // The main tutorial is given with an empty list, while a scenario begun by a start request gets
  // a null one, as the start request test shows.
  EXPECT_EQ(tutorial->ExecutedActions, Lines{});
  ASSERT_TRUE(runner->Host());
  EXPECT_EQ(runner->Host()->GetName(), "QuestScenarioRunner");
  EXPECT_EQ(runner->Host()->GetScene(), &world.GetKeptScene());

  // The machine starts with the next frame.
  auto* machine = MachineOf(*runner, "Unlock1_Tutorial");
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->ActiveStateName(), "");
  Step();
  EXPECT_EQ(machine->ActiveStateName(), "State 2");
  EXPECT_EQ(TakeActions(), Lines{"enter s2"});
  // The entry writes before it records its state.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(tutorial->SavedStateName, "State 2");
  // State 2 is already on the machine's own list but not in the save, because the save was filled
  // before the state was recorded. It shows up there with the next write.
  EXPECT_EQ(tutorial->ExecutedActions, Lines{});
  EXPECT_EQ(machine->GetStringArray("ExecutedStates"), Lines{"State 2"});

  FinishActive(*machine);
  EXPECT_EQ(TakeActions(), (Lines{"exit s2", "enter s3a", "enter s3b"}));
  // State 3 enters with two actions and each of them writes once, so the count goes from 1 to 3.
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(tutorial->SavedStateName, "State 3");
  // The second action's write holds the state that the first one recorded.
  EXPECT_EQ(tutorial->ExecutedActions, (Lines{"State 2", "State 3"}));

  // Both actions must be done before State 3 is left. The machine then enters End, whose action
  // ends the scenario within this same call, so the save and the running entry are gone without
  // another frame.
  FinishActive(*machine);
  EXPECT_EQ(TakeActions(), (Lines{"exit s3a", "exit s3b"}));
  EXPECT_FALSE(SaveOf("Unlock1_Tutorial"));
  EXPECT_EQ(runner->FindRunning("Unlock1_Tutorial"), nullptr);
  // The component is looked for only after a frame has passed, unlike the save and the running
  // entry above.
  Step();
  EXPECT_EQ(runner->Host()->GetComponent<engine::fsm::StateMachine>(), nullptr);
  // The charge-tool answers keep coming from the saves taken at start-up.
  EXPECT_FALSE(runner->IsChargeToolTutorialPassed(ToolType::CameraCharge));
}

// Three saves cover three ways to resume: at a saved state, with a scenario that cannot be found,
// and with no saved state at all, which starts at the first state.
TEST_F(QuestScenarioRunnerTest, ASecondRunResumesEverySavedScenarioAtItsSavedState) {
  GiveSaves({Saved("Unlock1_Tutorial", "State 3", Lines{"State 2", "State 3"}, "2026-12-27T19:00:00Z"),
             Saved("Gone", "State 9", Lines{"State 9"}), Saved("Side", std::nullopt, std::nullopt)});
  engine::LogCapture log;
  auto runner = Runner();
  runner->Initialize();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Can't find scenario with name Gone"));
  // A non-tutorial scenario turns the tutorial mode off, even beside a tutorial one.
  EXPECT_FALSE(player->IsTutorialEnabled());
  // Gone gets no machine, so two of the three saves run. Its save stays in the map all the same.
  EXPECT_EQ(runner->RunningCount(), 2u);
  EXPECT_TRUE(SaveOf("Gone"));

  auto* tutorial = MachineOf(*runner, "Unlock1_Tutorial");
  // The stored time pointer is passed on to the machine as a string variable, character for
  // character.
  EXPECT_EQ(tutorial->GetString("TimePointer"), "2026-12-27T19:00:00Z");
  Step();
  EXPECT_EQ(tutorial->ActiveStateName(), "State 3");
  EXPECT_EQ(MachineOf(*runner, "Side")->ActiveStateName(), "First");
  // State 2 is not run again; the resumed state's actions enter again.
  EXPECT_EQ(TakeActions(), (Lines{"enter s3a", "enter s3b", "enter f"}));
  // The write on entering First came before First was recorded, so there was nothing to put in the
  // list and it stays null. Finishing f enters Wait, and that write holds First but not yet Wait.
  EXPECT_EQ(SaveOf("Side")->ExecutedActions, std::nullopt);
  FinishActive(*MachineOf(*runner, "Side"));
  EXPECT_EQ(SaveOf("Side")->ExecutedActions, Lines{"First"});
}

// The saves go straight into the map and not through GiveSaves, because GiveSaves would set the
// flag that this test needs to be unset.
TEST_F(QuestScenarioRunnerTest, AFirstStartKeepsTutorialProgressThatIsAlreadyStored) {
  // A save that holds progress but says no first scenario was given: the progress wins.
  auto stored = Saved("Unlock1_Tutorial", "State 3", Lines{"State 2", "State 3"});
  State().ScenarioSaves.insert_or_assign("Unlock1_Tutorial", stored);
  State().ScenarioSaves.insert_or_assign("Side", Saved("Side", "Wait", Lines{"First", "Wait"}));
  engine::LogCapture log;
  auto runner = Runner();
  runner->Initialize();
  EXPECT_TRUE(player->FirstScenarioGiven());
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            Lines{"[QuestScenarioRunner] Unlock1_Tutorial already has saved progress although no first scenario "
                  "was given; it is kept"});
  // The same object, not just equal contents: giving the main tutorial would have put a new save
  // in its place.
  EXPECT_EQ(SaveOf("Unlock1_Tutorial"), stored);
  EXPECT_EQ(stored->ExecutedActions, (Lines{"State 2", "State 3"}));
  // Every stored scenario resumes, as on any later start.
  EXPECT_EQ(runner->RunningCount(), 2u);
  Step();
  EXPECT_EQ(MachineOf(*runner, "Unlock1_Tutorial")->ActiveStateName(), "State 3");
  EXPECT_EQ(MachineOf(*runner, "Side")->ActiveStateName(), "Wait");
}

// Covers the load pass that runs during Initialize, before any state is entered. Only actions that
// ask for it take part: gift has AtLoad set, plain has not and so reports no load line.
TEST_F(QuestScenarioRunnerTest, ResumingRerunsTheLoadActionsOfExecutedStatesOnTheTemplatesOwnCopies) {
  PutScenario("Loader", testing::ScenarioDocument(
                            "Loader", "Tutorial",
                            Json::parse(R"([{"name": "Gift", "actions": [
                              {"type": "TestScenarioStep", "params": {"Id": "gift", "AtLoad": true}},
                              {"type": "TestScenarioStep", "params": {"Id": "plain"}}]}])")));
  // The list is walked entry by entry. The empty name and Nowhere match no state and are passed
  // over, while Gift is listed twice, so its load action runs twice.
  GiveSaves({Saved("Loader", "Gift", Lines{"", "Gift", "Nowhere", "Gift"})});
  auto runner = Runner();
  runner->Initialize();
  // Once per listed entry of the state, built up through the container, before the machine starts.
  EXPECT_EQ(TakeActions(), (Lines{"load gift", "load gift"}));
  Step();
  EXPECT_EQ(TakeActions(), (Lines{"enter gift", "enter plain"}));
}

// Hush asks not to be saved and finishes at once, so a single frame takes the machine through Hush
// into Loud.
TEST_F(QuestScenarioRunnerTest, AStateWhoseActionsSkipSavingIsRecordedButIsNoResumePoint) {
  PutScenario("Quiet", testing::ScenarioDocument(
                           "Quiet", "Tutorial",
                           Json::parse(R"([{"name": "Hush", "actions": [
                              {"type": "TestScenarioStep", "params": {"Id": "hush", "Ignore": true, "FinishAtOnce": true}}],
                              "transitions": [{"on": "FINISHED", "to": "Loud"}]},
                             {"name": "Loud", "actions": [{"type": "TestScenarioStep", "params": {"Id": "loud"}}]}])")));
  GiveSaves({Saved("Quiet", std::nullopt, Lines{})});
  auto runner = Runner();
  runner->Initialize();
  int writes = 0;
  // Subscribing after Initialize loses nothing here, since the states are entered with the Step
  // below.
  runner->QuestScenarioSave().Subscribe([&writes] { ++writes; });
  Step();
  // Hush is entered without a write and Loud with one, so the count is 1 and not 2. The save names
  // Loud as the resume point, yet its list holds Hush, which was recorded although it never wrote.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(SaveOf("Quiet")->SavedStateName, "Loud");
  EXPECT_EQ(SaveOf("Quiet")->ExecutedActions, Lines{"Hush"});
  // Entering a state again records it once.
  MachineOf(*runner, "Quiet")->GoTo("Hush");
  // The jump runs through Hush and into Loud once more, as Hush finishes at once. Neither name is
  // added again, so the list still has two entries and not four.
  EXPECT_EQ(MachineOf(*runner, "Quiet")->GetStringArray("ExecutedStates"), (Lines{"Hush", "Loud"}));
}

// Goes through the four answers to a start request: an unknown name is refused, a running scenario
// is refused, a leftover save is resumed, and a scenario without a save starts anew.
TEST_F(QuestScenarioRunnerTest, StartRequestsStartNewResumeLeftoverAndRefuseRunningScenarios) {
  auto runner = Runner();
  runner->Initialize();
  auto tutorial = SaveOf("Unlock1_Tutorial");
  // The capture starts after Initialize, so the messages compared below come from the start
  // requests alone.
  engine::LogCapture log;

  runner->ScenarioSendsStartAnotherEvent("Nope");
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Cant find quest scenario with name Nope"});
  log.Clear();

  runner->ScenarioSendsStartAnotherEvent("Unlock1_Tutorial");
  // The first message is about the existing save and the second about the running machine. Only
  // the second one means refusal; the leftover save further down logs the first message and still
  // starts.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Scenarion tryed to start new scenario that allready have saved progress in model",
                   "ALREADY RUNNING SCENARIO WITH NAME = Unlock1_Tutorial"}));
  EXPECT_EQ(runner->RunningCount(), 1u);
  // The refused request must not put a fresh save over the progress of the running scenario.
  EXPECT_EQ(SaveOf("Unlock1_Tutorial"), tutorial);
  log.Clear();

  // Planted after start-up, so Side has a save but no machine. That is what makes it a leftover.
  State().ScenarioSaves.insert_or_assign("Side", Saved("Side", "Wait", Lines{"First", "Wait"}));
  runner->ScenarioSendsStartAnotherEvent("Side");
  EXPECT_EQ(log.Messages(LogLevel::Error),
            Lines{"Scenarion tryed to start new scenario that allready have saved progress in model"});
  runner->ScenarioSendsStartAnotherEvent("Unlock2_Busstop");
  auto bus = SaveOf("Unlock2_Busstop");
  ASSERT_TRUE(bus);
  EXPECT_EQ(bus->TimePointer, "");
  EXPECT_EQ(bus->SavedStateName, std::nullopt);
  EXPECT_EQ(bus->ExecutedActions, std::nullopt);

  TakeActions();
  Step();
  EXPECT_EQ(MachineOf(*runner, "Side")->ActiveStateName(), "Wait");
  // No frame has passed until now, so all three scenarios enter their states together, in the
  // order in which they were started. Side enters at Wait, which shows that the logged error did
  // not cost it its progress.
  EXPECT_EQ(TakeActions(), (Lines{"enter s2", "enter w", "enter bus"}));
}

// Brief reaches a final state without running ScenarioFinishAction, so its machine finishes while
// the runner still lists it. It is cleared only when another scenario reports its end.
TEST_F(QuestScenarioRunnerTest, FinishingAlsoClearsEveryOtherMachineThatHasFinished) {
  PutScenario("Brief", testing::ScenarioDocument(
                           "Brief", "NonTutorial",
                           Json::parse(R"([{"name": "Only", "final": true, "actions": [
                              {"type": "TestScenarioStep", "params": {"Id": "brief", "FinishAtOnce": true}}]}])")));
  GiveSaves({Saved("Unlock1_Tutorial", "State 3", Lines{"State 2"}), Saved("Brief", std::nullopt, std::nullopt)});
  auto runner = Runner();
  runner->Initialize();
  Step();
  EXPECT_TRUE(MachineOf(*runner, "Brief")->Finished());
  // Brief still counts here although its machine has finished.
  EXPECT_EQ(runner->RunningCount(), 2u);
  // Finishing s3a and s3b leads the tutorial to End. Its finish action clears the tutorial and
  // also picks up Brief, which takes the count from 2 to 0 and empties the save map.
  FinishActive(*MachineOf(*runner, "Unlock1_Tutorial"));
  EXPECT_EQ(runner->RunningCount(), 0u);
  EXPECT_TRUE(State().ScenarioSaves.empty());
}

// Skips twice. The first time Side is still running, so no bus stop is started; the second time
// nothing else is left, so it is.
TEST_F(QuestScenarioRunnerTest, TheTutorialSkipStopsTutorialsAndStartsTheBusStopOnlyWhenNothingIsLeft) {
  GiveSaves({Saved("Unlock1_Tutorial", std::nullopt, Lines{}), Saved("Side", std::nullopt, std::nullopt)});
  auto runner = Runner();
  runner->Initialize();
  runner->SkipTutorial();
  EXPECT_EQ(runner->FindRunning("Unlock1_Tutorial"), nullptr);
  // The skip stops the machine but keeps the save. The start request further down relies on this
  // to bring the tutorial back.
  EXPECT_TRUE(SaveOf("Unlock1_Tutorial"));
  EXPECT_TRUE(runner->FindRunning("Side"));
  EXPECT_FALSE(runner->FindRunning("Unlock2_Busstop"));

  // Ends Side through the runner's own event, since its states never reach a finish action. After
  // this only the tutorial stands between the skip and an empty runner.
  runner->ScenarioSendsFinishedEvent("Side");
  engine::LogCapture resumed;
  // Resumes the kept save, which logs an error about existing progress although the start goes
  // ahead.
  runner->ScenarioSendsStartAnotherEvent("Unlock1_Tutorial");
  runner->SkipTutorial();
  EXPECT_EQ(runner->FindRunning("Unlock1_Tutorial"), nullptr);
  EXPECT_TRUE(runner->FindRunning("Unlock2_Busstop"));
  EXPECT_TRUE(SaveOf("Unlock2_Busstop"));
}

// Stopping a scenario is not the same as finishing its state. An exit would move the progress on,
// while here the actions just drop what they hold.
TEST_F(QuestScenarioRunnerTest, TearingDownARunningScenarioReleasesItsActionsAndWritesNothing) {
  // Another scenario keeps running, so the skip starts nothing new.
  GiveSaves({Saved("Unlock1_Tutorial", "State 3", Lines{"State 2", "State 3"}, "12/27/2026 19:00:00"),
             Saved("Side", std::nullopt, std::nullopt)});
  auto runner = Runner();
  runner->Initialize();
  Step();
  // Drops the enter lines of the first frame, so that the list read later holds only what the skip
  // caused.
  TakeActions();
  int writes = 0;
  // Subscribed after the states were entered, so their writes do not count and the expected number
  // is zero.
  runner->QuestScenarioSave().Subscribe([&writes] { ++writes; });
  engine::LogCapture log;
  runner->SkipTutorial();
  Step();
  // No state exit: the actions only let go, and the save keeps its resume point and pending end.
  EXPECT_EQ(TakeActions(), (Lines{"release s3a", "release s3b"}));
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(SaveOf("Unlock1_Tutorial")->SavedStateName, "State 3");
  EXPECT_EQ(SaveOf("Unlock1_Tutorial")->TimePointer, "12/27/2026 19:00:00");
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "already disposed"));
}

// The unknown name is reported and the machine falls back to the first state. The save still names
// State 77 until the entry into State 2 writes over it.
TEST_F(QuestScenarioRunnerTest, ASavedStateThatTheTemplateLacksStartsTheScenarioOver) {
  GiveSaves({Saved("Unlock1_Tutorial", "State 77", Lines{"State 2"})});
  engine::LogCapture log;
  auto runner = Runner();
  runner->Initialize();
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ScenarioLoadAction] saved state State 77 not found in Unlock1_Tutorial"));
  EXPECT_EQ(MachineOf(*runner, "Unlock1_Tutorial")->ActiveStateName(), "State 2");
  EXPECT_EQ(SaveOf("Unlock1_Tutorial")->SavedStateName, "State 2");
}

// Side is a known scenario, but without a machine there is no progress to write, so both calls log
// the same message and do nothing more.
TEST_F(QuestScenarioRunnerTest, ProgressWritesNeedARunningScenarioAndDisposedInstancesRefuseUse) {
  auto runner = Runner();
  runner->Initialize();
  engine::LogCapture log;
  runner->ScenarioActionFinished("Side");
  runner->ForceScenarioForSave("Side");
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"cant save state executed", "cant save state executed"}));

  // The pointer is taken from the runner's list and the instance is disposed behind the runner's
  // back. The OnDispose further down must therefore cope with an instance that is already
  // disposed.
  QuestRunnerInstance* instance = runner->FindRunning("Unlock1_Tutorial");
  instance->Dispose();
  EXPECT_THROW(instance->ScenarioName(), ObjectDisposedError);
  EXPECT_THROW(instance->Finished(), ObjectDisposedError);
  // EXPECT_THROW would check the type but not the message. The ADD_FAILURE line is reached only if
  // nothing was thrown, which would otherwise pass unnoticed.
  try {
    instance->FillSaveData();
    ADD_FAILURE() << "a disposed instance wrote progress";
  } catch (const ObjectDisposedError& e) {
    EXPECT_STREQ(e.what(), "QuestRunnerInstance already disposed");
  }
  runner->OnDispose();
  EXPECT_EQ(runner->RunningCount(), 0u);
  Step();
  EXPECT_EQ(runner->Host()->GetComponent<engine::fsm::StateMachine>(), nullptr);
}

// Each case plants saves, starts a runner and asks whether the camera and the shovel count as
// passed. Without a main tutorial save both do. With one, its executed states decide, and a save
// of a tool tutorial can still hold its tool back.
TEST_F(QuestScenarioRunnerTest, ChargeToolTutorialsCountFromTheStartUpSaves) {
  struct Case {
    const char* label;
    std::vector<std::shared_ptr<ScenarioSave>> saves;
    bool camera;
    bool shovel;
  };
  // State 44 alone passes the camera but not the shovel, so State 121 is the one the shovel waits
  // for. With both present, the remaining cases depend on the saves of the tool tutorials alone.
  const Lines both{"State 44", "State 121"};
  const Case cases[] = {
      {"no main tutorial", {Saved("Side", std::nullopt, std::nullopt)}, true, true},
      {"main tutorial not there yet", {Saved("Unlock1_Tutorial", std::nullopt, Lines{})}, false, false},
      {"null executed list", {Saved("Unlock1_Tutorial", std::nullopt, std::nullopt)}, false, false},
      {"camera state only", {Saved("Unlock1_Tutorial", std::nullopt, Lines{"State 44"})}, true, false},
      {"camera tutorial unfinished",
       {Saved("Unlock1_Tutorial", std::nullopt, both), Saved("New_ToolCamera_Tutorial", std::nullopt, Lines{})},
       false, true},
      {"camera tutorial passed",
       {Saved("Unlock1_Tutorial", std::nullopt, both), Saved("New_ToolCamera_Tutorial", std::nullopt, Lines{"State 6"}),
        Saved("New_ToolCharge_Tutorial", std::nullopt, Lines{})},
       true, false},
      {"tools tutorial at the camera",
       {Saved("Unlock1_Tutorial", std::nullopt, both), Saved("New_ToolCharge_Tutorial", std::nullopt, Lines{"State 8"})},
       true, false},
      {"tools tutorial at the shovel",
       {Saved("Unlock1_Tutorial", std::nullopt, both), Saved("New_ToolCharge_Tutorial", std::nullopt, Lines{"State 5"})},
       false, true},
  };
  for (const auto& c : cases) {
    // GiveSaves only adds or replaces, so the saves of the case before would otherwise still be
    // there.
    State().ScenarioSaves.clear();
    GiveSaves(c.saves);
    // A new runner for each case, because the answers come from the saves seen by its own
    // Initialize. It is not made by the container, so its dependencies are set by hand before that
    // call.
    QuestScenarioRunner runner;
    runner.QuestScenarioSaveModel = container.Resolve<IQuestScenarioSaveModel>();
    runner.QuestScenarioFiles = container.Resolve<IQuestScenarioFiles>();
    runner.PlayerModel = player;
    engine::LogCapture quiet;
    runner.Initialize();
    EXPECT_EQ(runner.IsChargeToolTutorialPassed(ToolType::CameraCharge), c.camera) << c.label;
    EXPECT_EQ(runner.IsChargeToolTutorialPassed(ToolType::ShovelCharge), c.shovel) << c.label;
    // The answer covers the two charge tools. For other tools it is false even in the case where
    // no main tutorial save exists.
    EXPECT_FALSE(runner.IsChargeToolTutorialPassed(ToolType::Camera)) << c.label;
    EXPECT_FALSE(runner.IsChargeToolTutorialPassed(ToolType::Sickle)) << c.label;
    runner.OnDispose();
  }
}

// Uses the number of listeners on the fade event to show that a state's action subscribes on entry
// and lets go again, whether it finishes, is jumped out of or is torn down.
TEST_F(QuestScenarioRunnerTest, HidingTheFadeFinishesWhenTheFadeEndsAndStopsListeningOnExit) {
  auto fader = std::make_shared<ui::FaderMediator>();
  // Registered before the scenario runs, so that the action and the test share one mediator.
  container.RegisterInstance(fader);
  PutScenario("Fade", testing::ScenarioDocument("Fade", "NonTutorial", Json::parse(R"([
      {"name": "Hide", "actions": [{"type": "FSMHideFade"}], "transitions": [{"on": "FINISHED", "to": "Again"}]},
      {"name": "Again", "actions": [{"type": "FSMHideFade"}]}])")));
  GiveSaves({Saved("Fade", std::nullopt, std::nullopt)});
  auto runner = Runner();
  runner->Initialize();
  Step();
  auto* machine = MachineOf(*runner, "Fade");
  EXPECT_EQ(machine->ActiveStateName(), "Hide");
  EXPECT_EQ(fader->FadeComplete().Count(), 1u);
  fader->FadeComplete().Raise();
  EXPECT_EQ(machine->ActiveStateName(), "Again");
  // Hide has let go and Again has subscribed: 1 - 1 + 1 = 1. A listener left behind by Hide would
  // make it 2.
  EXPECT_EQ(fader->FadeComplete().Count(), 1u);
  // Again is left here without having finished, and the count of 1 shows that its listener went as
  // well.
  machine->GoTo("Hide");
  EXPECT_EQ(fader->FadeComplete().Count(), 1u);
  runner->OnDispose();
  Step();
  EXPECT_EQ(fader->FadeComplete().Count(), 0u);
}

// Runs the tutorial from the packaged assets instead of a document made here, with the services
// that its actions reach for.
TEST_F(QuestScenarioRunnerTest, ThePackagedTutorialRunsToItsEndOnAFreshRun) {
  // Points resource loading at the packaged assets for the length of this test. It must come
  // before the load of the charge tools definitions and before the runner is made.
  engine::ScopedResourceRoot packaged(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
  // What the tutorial's actions use: the tools models, the charge tools with their timers, a reward popup.
  auto popup = std::make_shared<progress::testing::RecordingRewardPopup>();
  // A shared pointer with no owner: it points at the fixture's container but never deletes it. An
  // owning pointer would destroy the container a second time.
  container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
  container.RegisterInstance<app::ICurrentTimeProvider, collecting::testing::ManualGameClock>(
      std::make_shared<collecting::testing::ManualGameClock>());
  container.RegisterInstance<shops::ITradeModel, collecting::testing::FakeTradeModel>(
      std::make_shared<collecting::testing::FakeTradeModel>());
  container.RegisterInstance<ui::IAllertHelper, ui::testing::RecordingAllertHelper>(
      std::make_shared<ui::testing::RecordingAllertHelper>());
  container.RegisterInstance<progress::IRewardPopup, progress::testing::RecordingRewardPopup>(popup);
  container.RegisterInstance(collecting::ChargeToolsDb::Load("Definitions/ChargeToolsDB"));
  container.RegisterSingleton<app::ToolsModel>();
  container.RegisterSingleton<app::CurrencyModel>();
  container.RegisterSingleton<collecting::BatteryLimitedCollection>();
  container.RegisterSingleton<collecting::ChargeToolsModel>();
  container.RegisterSceneObject<collecting::ChargeToolsTimeManager>("TimeManager");
  // The scene object registered above is looked up by its node, so the node needs the component
  // before anything resolves it.
  Node("TimeManager")->AddComponent<collecting::ChargeToolsTimeManager>();
  Step();
  engine::LogCapture log;
  // Set to Friend on purpose, so that finding User afterwards proves that the tutorial changed it.
  RuntimePrefs::RoomType = RoomType::Friend;
  auto runner = Runner();
  runner->Initialize();
  ASSERT_TRUE(runner->FindRunning("Unlock1_Tutorial"));
  Step();
  // A single frame is enough for the whole tutorial. No action in it waits for anything, so the
  // scenario has ended and its save is gone by now.
  EXPECT_EQ(RuntimePrefs::RoomType, RoomType::User);
  EXPECT_EQ(runner->RunningCount(), 0u);
  EXPECT_TRUE(State().ScenarioSaves.empty());
  // The first soft sickle and camera, with their start charge.
  auto tools = container.Resolve<collecting::ChargeToolsModel>();
  ASSERT_TRUE(tools->CurrentTool(ToolType::ShovelCharge) && tools->CurrentTool(ToolType::CameraCharge));
  EXPECT_EQ(tools->CurrentTool(ToolType::ShovelCharge)->Id, "Tool0Soft");
  EXPECT_EQ(tools->CurrentTool(ToolType::CameraCharge)->Id, "Camera0Soft");
  EXPECT_EQ(tools->GetCharge(ToolType::CameraCharge), tools->CurrentTool(ToolType::CameraCharge)->ChargeStartCount);
  // The popup notes each reward as an id and a quantity, in the order in which they were given.
  EXPECT_EQ(popup->rewards, (Lines{"Tool0Soft 1", "Camera0Soft 1"}));
  // Prints the captured messages when the count is off, since the number alone would not tell what
  // was logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages(LogLevel::Error));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Messages(LogLevel::Warning));
}

}  // namespace
}  // namespace scenarios
