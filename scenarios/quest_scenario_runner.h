#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/models/player_model.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/scenarios/scenario_save.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "scenarios/quest_runner_instance.h"
#include "scenarios/quest_scenario_files.h"
#include "scenarios/quest_scenario_save_model.h"

namespace scenarios {

// Runs every scenario the player has been given, for the whole process, on one host node kept across scene
// loads, and keeps each one's progress in its save in the game state. Main thread only.
class QuestScenarioRunner : public core::di::Injectable {
 public:
  static constexpr const char* MainTutorial = "Unlock1_Tutorial";
  static constexpr const char* CameraChargeTutorial = "New_ToolCamera_Tutorial";
  static constexpr const char* ToolChargeTutorial = "New_ToolCharge_Tutorial";
  static constexpr const char* MainTutorialCameraState = "State 44";
  static constexpr const char* CameraTutorialCameraState = "State 6";
  static constexpr const char* ToolsTutorialCameraState = "State 8";
  static constexpr const char* MainTutorialToolState = "State 121";
  static constexpr const char* ToolsTutorialToolState = "State 5";
  // Started by the tutorial skip when nothing else runs.
  static constexpr const char* BusStopScenario = "Unlock2_Busstop";
  static constexpr const char* HostName = "QuestScenarioRunner";

  std::shared_ptr<IQuestScenarioSaveModel> QuestScenarioSaveModel;
  std::shared_ptr<IQuestScenarioFiles> QuestScenarioFiles;
  std::shared_ptr<app::PlayerModel> PlayerModel;

  QuestScenarioRunner() = default;
  QuestScenarioRunner(const QuestScenarioRunner&) = delete;
  QuestScenarioRunner& operator=(const QuestScenarioRunner&) = delete;

  // Raised at the start of every progress write.
  engine::Event<>& QuestScenarioSave() { return questScenarioSave_; }

  // Once, at application start: gives the first scenario on the first run, else resumes every saved one.
  void Initialize();
  // Starts a scenario, or resumes it from its save.
  void ScenarioSendsStartAnotherEvent(const std::string& scenarioName);
  // Removes the scenario, its machine and its save, then every other machine that has finished.
  void ScenarioSendsFinishedEvent(const std::string& scenarioName);
  // Writes the running scenario's progress into its save.
  void ScenarioActionFinished(const std::string& fsmName);
  void ForceScenarioForSave(const std::string& fsmName);
  // Answers from the saves taken at start-up only.
  bool IsChargeToolTutorialPassed(collecting::ToolType toolType) const;
  // Stops the tutorial scenarios (their saves stay); starts the bus-stop scenario when nothing else runs.
  void SkipTutorial();
  // Cheat builds only: ends the pending WaitTime of every running scenario's active state.
  void SkipWaitTimeForAllScenarios();
  void OnDispose();

  // The running instance of that name, or null.
  QuestRunnerInstance* FindRunning(const std::string& scenarioName) const;
  std::size_t RunningCount() const { return _fsms.size(); }
  engine::Node* Host() const { return _fsmHost.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("QuestScenarioSaveModel", QuestScenarioSaveModel);
    d("QuestScenarioFiles", QuestScenarioFiles);
    d("PlayerModel", PlayerModel);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void StartInstance(std::shared_ptr<const engine::fsm::MachineTemplate> fsmTemplate,
                     std::shared_ptr<ScenarioSave> save);
  void OnScenarioSave() { questScenarioSave_.Raise(); }
  const ScenarioSave* FirstStartSave(const std::string& name) const;

  core::OrderedMap<std::string, std::shared_ptr<QuestRunnerInstance>> _fsms;
  engine::Ref<engine::Node> _fsmHost;
  std::vector<std::shared_ptr<ScenarioSave>> _toLoad;
  engine::Event<> questScenarioSave_;
};

}  // namespace scenarios
