#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/fake_save_controller.h"
#include "app/models/player_model.h"
#include "app/scenes/scene_fixture.h"
#include "core/di/scene_object_builder.h"
#include "engine/field_binder.h"
#include "engine/fsm/action_registry.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_files.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/quest_scenario_save_model.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios::testing {

// What the test scenario actions did, in order.
inline std::vector<std::string>& ActionJournal() {
  static std::vector<std::string> lines;
  return lines;
}
inline std::vector<std::string> TakeActions() { return std::exchange(ActionJournal(), {}); }

// A scenario action that records its entries ("enter <Id>", or "load <Id>" for a template's own copy), exits
// and teardowns ("release <Id>"), and finishes at once when asked to.
class TestScenarioStep : public ScenarioBaseAction {
 public:
  std::string Id;
  bool Ignore = false;
  bool AtLoad = false;
  bool FinishAtOnce = false;

  bool ExecuteAtLoad() const override { return AtLoad; }
  bool IgnoreSaving() const override { return Ignore; }
  void OnDerivedEnter() override {
    ActionJournal().push_back((Machine() ? "enter " : "load ") + Id + (QuestScenarioRunner ? "" : " (not built up)"));
    if (FinishAtOnce) Finish();
  }
  void OnDerivedExit() override { ActionJournal().push_back("exit " + Id); }
  void OnDerivedRelease() override { ActionJournal().push_back("release " + Id); }

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("Id", Id);
    f("Ignore", Ignore);
    f("AtLoad", AtLoad);
    f("FinishAtOnce", FinishAtOnce);
  }
};

// A scenario document with the five variables, its start state holding ScenarioLoadAction and moving on
// to the first of `states` when it finishes.
inline std::string ScenarioDocument(const std::string& name, const std::string& type, nlohmann::json states) {
  nlohmann::json start = {{"name", "Start"},
                          {"actions", nlohmann::json::array({{{"type", "ScenarioLoadAction"}}})},
                          {"transitions", nlohmann::json::array({{{"on", "FINISHED"}, {"to", states[0]["name"]}}})}};
  states.insert(states.begin(), start);
  nlohmann::json document = {
      {"format", "fsm/1"},
      {"variables",
       {{"ScenarioName", {{"type", "string"}, {"value", name}}},
        {"TimePointer", {{"type", "string"}, {"value", ""}}},
        {"SavedStateName", {{"type", "string"}, {"value", ""}}},
        {"ExecutedStates", {{"type", "string[]"}, {"value", nlohmann::json::array()}}},
        {"TutorTypeOfTemplate", {{"type", "enum"}, {"enum", "ScenarioType"}, {"value", type}}}}},
      {"start", "Start"},
      {"states", states}};
  return document.dump();
}

// A headless engine on a stepped clock with the runner's container: the game state in a fake save
// controller, the player model over it, and the scenario files, saves and runner as the game registers them.
struct ScenarioFixture : app::testing::SceneFixture {
  core::di::SceneObjectBuilder container;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::PlayerModel> player = std::make_shared<app::PlayerModel>();

  ScenarioFixture() {
    engine::fsm::ActionRegistry::Register<TestScenarioStep>("TestScenarioStep");
    TakeActions();
    player->SaveController = save;
    player->OnInjected();
    container.RegisterInstance<app::ISaveController, app::testing::FakeSaveController>(save);
    container.RegisterInstance(player);
    container.RegisterSingleton<IQuestScenarioFiles, QuestScenarioFiles>();
    container.RegisterSingleton<IQuestScenarioSaveModel, QuestScenarioSaveModel>();
    container.RegisterSingleton<QuestScenarioRunner>();
  }

  void PutScenario(const std::string& file, const std::string& document) {
    Put("FSMs/QuestScenarios/" + file + ".json", document);
  }
  // Resolving loads the packaged templates, so put them first.
  std::shared_ptr<QuestScenarioRunner> Runner() { return container.Resolve<QuestScenarioRunner>(); }
  app::GameState& State() { return save->state; }
  std::shared_ptr<ScenarioSave> SaveOf(const std::string& name) {
    auto it = State().ScenarioSaves.find(name);
    return it == State().ScenarioSaves.end() ? nullptr : it->second;
  }
  engine::fsm::StateMachine* MachineOf(QuestScenarioRunner& runner, const std::string& name) {
    QuestRunnerInstance* instance = runner.FindRunning(name);
    return instance ? instance->Machine() : nullptr;
  }
  void Step() { engine.Step(0.02f); }
  // Starts a scenario already put, on the runner (built and initialised at first, reading the templates
  // again later), and steps into its first state; null when it did not start.
  engine::fsm::StateMachine* StartScenario(std::shared_ptr<QuestScenarioRunner>& runner, const std::string& name) {
    if (!runner) {
      runner = Runner();
      runner->Initialize();
    } else {
      container.Resolve<IQuestScenarioFiles>()->ReloadResources();
    }
    runner->ScenarioSendsStartAnotherEvent(name);
    Step();
    return MachineOf(*runner, name);
  }
  // Puts the scenario and starts it as above. A scenario that did not start ends the test with the errors it
  // logged.
  engine::fsm::StateMachine& StartScenario(std::shared_ptr<QuestScenarioRunner>& runner, const std::string& name,
                                           const std::string& document) {
    PutScenario(name, document);
    engine::LogCapture log(engine::LogCapture::Forward::Yes);
    engine::fsm::StateMachine* machine = StartScenario(runner, name);
    if (!machine) {
      ADD_FAILURE() << name << " did not start: "
                    << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
      std::abort();
    }
    return *machine;
  }
  // One action of a state, as a template writes it.
  static nlohmann::json StateAction(const std::string& type, nlohmann::json params = nlohmann::json::object()) {
    return {{"type", type}, {"params", std::move(params)}};
  }
};

}  // namespace scenarios::testing
