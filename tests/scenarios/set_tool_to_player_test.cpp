/*
 * Runs the SetToolToPlayer action inside a real scenario and checks what the player ends up with.
 * GiveScenario writes a template around the action, and Giving puts it in place, starts it and
 * reports the state reached: "Given" when the action finished, "Give" when it did not. The tests
 * then compare that name with the recorded rewards, the saved levels, the current charge tools and
 * the log. A table covers the tools that can be given; the tests after it cover a missing popup,
 * an unknown type and an unknown id.
 */
#include "scenarios/set_tool_to_player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/tools_model.h"
#include "collecting/charge_tools_fixture.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "progress/recording_reward_popup.h"
#include "scenario_fixture.h"
#include "scenarios/state_actions.h"

namespace scenarios {
namespace {

using collecting::ToolType;
using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

using progress::testing::RecordingRewardPopup;

// A scenario whose one state runs the action with these parameters, then waits.
std::string GiveScenario(const Json& params) {
  // "Given" has no actions and no transitions, so the machine stays there and its name can be read
  // after the step.
  return testing::ScenarioDocument(
      "Give", "NonTutorial",
      Json::array({{{"name", "Give"},
                    {"actions", Json::array({{{"type", "SetToolToPlayer"}, {"params", params}}})},
                    {"transitions", Json::array({{{"on", "FINISHED"}, {"to", "Given"}}})}},
                   {{"name", "Given"}, {"actions", Json::array()}}}));
}

// The charge tools' game with the tools model and the state actions, and a recorded reward popup.
struct Giving : collecting::testing::ChargeToolsFixture {
  std::shared_ptr<RecordingRewardPopup> popup = std::make_shared<RecordingRewardPopup>();

  Giving() {
    RegisterStateActions();
    container.RegisterSingleton<app::ToolsModel>();
  }
  // Runs the scenario to its first wait; the name of the state it reached.
  std::string RunScenario(const Json& params, bool withPopup = true) {
    if (withPopup) container.RegisterInstance<progress::IRewardPopup, RecordingRewardPopup>(popup);
    // The template has to be in place before the runner is resolved, since resolving reads the
    // templates.
    Put("FSMs/QuestScenarios/Give.json", GiveScenario(params));
    StartScenarios();
    auto runner = container.Resolve<QuestScenarioRunner>();
    runner->ScenarioSendsStartAnotherEvent("Give");
    Step(0.1f);
    QuestRunnerInstance* instance = runner->FindRunning("Give");
    // An empty name means the scenario is not running, which tells a failed start from an action
    // that did not finish.
    return instance && instance->Machine() ? instance->Machine()->ActiveStateName() : std::string();
  }
};

// Giving stands apart from ::testing::Test so that a plain TEST can make one per table row, while
// TEST_F uses this combination.
struct SetToolToPlayerTest : Giving, ::testing::Test {};

TEST(SetToolToPlayerCasesTest, TheOldToolsGetTheirLevelAndTheChargeToolsAreGiven) {
  struct Case {
    const char* label;
    Json params;
    Lines rewards;
    std::int32_t cameraLevel, sickleLevel;
    const char* cameraTool;
    const char* sickleTool;
  } cases[] = {
      {"camera", {{"Tool", "Camera"}, {"ToolLevel", 2}}, {"CameraLevel2 1"}, 2, 0, nullptr, nullptr},
      {"sickle", {{"Tool", "Sickle"}, {"ToolLevel", 3}}, {"SickleLevel3 1"}, 0, 3, nullptr, nullptr},
      {"charge camera", {{"Tool", "CameraCharge"}, {"ToolId", "CamSoft1"}}, {"CamSoft1 1"}, 0, 0, "CamSoft1", nullptr},
      {"charge sickle", {{"Tool", 4}, {"ToolId", "SickleHard1"}}, {"SickleHard1 1"}, 0, 0, nullptr, "SickleHard1"},
  };
  for (const auto& c : cases) {
    // A fresh game for each row, so no level or tool carries over from the one before.
    Giving run;
    engine::LogCapture log;
    EXPECT_EQ(run.RunScenario(c.params), "Given") << c.label;
    EXPECT_EQ(run.popup->rewards, c.rewards) << c.label;
    EXPECT_EQ(run.State().CameraLevel, c.cameraLevel) << c.label;
    EXPECT_EQ(run.State().SickleLevel, c.sickleLevel) << c.label;
    const auto* camera = run.Model().CurrentTool(ToolType::CameraCharge);
    const auto* sickle = run.Model().CurrentTool(ToolType::ShovelCharge);
    // A null pointer on either side is turned into an empty string, so "no tool" can be compared
    // without dereferencing it.
    EXPECT_EQ(camera ? camera->Id : "", c.cameraTool ? c.cameraTool : "") << c.label;
    EXPECT_EQ(sickle ? sickle->Id : "", c.sickleTool ? c.sickleTool : "") << c.label;
    if (camera) {
      EXPECT_EQ(run.Model().GetCharge(ToolType::CameraCharge), camera->ChargeStartCount);
    }
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "[SetToolToPlayer]")) << c.label;
  }
}

TEST_F(SetToolToPlayerTest, WithoutARewardPopupTheToolIsStillGivenAndTheStateGoesOn) {
  engine::LogCapture log;
  EXPECT_EQ(RunScenario({{"Tool", "ShovelCharge"}, {"ToolId", "SickleSoft1"}}, false), "Given");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SetToolToPlayer] No reward popup"));
  EXPECT_EQ(Model().CurrentTool(ToolType::ShovelCharge)->Id, "SickleSoft1");
}

TEST_F(SetToolToPlayerTest, AnUnknownToolTypeIsADesignErrorThatGivesNothing) {
  engine::LogCapture log;
  // A level and an id that exists are passed along with the unknown type, so giving a tool by
  // either way would show in the checks below.
  EXPECT_EQ(RunScenario({{"Tool", 7}, {"ToolLevel", 5}, {"ToolId", "CamSoft1"}}), "Give") << "the action never finishes";
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SetToolToPlayer] Tool 7 is no tool type"));
  EXPECT_TRUE(popup->rewards.empty());
  EXPECT_EQ(State().CameraLevel, 0);
  EXPECT_EQ(Model().CurrentTool(ToolType::CameraCharge), nullptr);
}

TEST_F(SetToolToPlayerTest, AnUnknownToolIdGivesNothingBeyondTheDatabasesWarning) {
  engine::LogCapture log;
  // Unlike an unknown type, an unknown id still lets the action finish. The id is not stored
  // either: the soft slot stays empty.
  EXPECT_EQ(RunScenario({{"Tool", "CameraCharge"}, {"ToolId", "Nope"}}), "Given");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "***** [ChargeToolsDb] : Can't find item with id Nope"));
  EXPECT_EQ(Model().CurrentTool(ToolType::CameraCharge), nullptr);
  EXPECT_EQ(ToolState(ToolType::CameraCharge).Ids.at(app::CurrencyType::Soft), "");
}

}  // namespace
}  // namespace scenarios
