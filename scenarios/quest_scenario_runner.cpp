/*
 * Starts, tracks and ends the running scenarios, each held by name as an instance whose machine
 * lives on one shared host node. Initialize must run first: it picks the saves to load, creates
 * the host and starts an instance for each save with a template. Later calls start a scenario by
 * name, write its progress, or dispose of it and drop its save. The saves chosen by Initialize are
 * kept in `_toLoad`, which the charge tutorial checks read. Loops that may change `_fsms` walk a
 * copy of it.
 */
#include "scenarios/quest_scenario_runner.h"

#include <algorithm>
#include <utility>

#include "app/build_settings.h"
#include "engine/log.h"
#include "engine/world.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/scenario_type.h"

namespace scenarios {
namespace {

// A missing `executed` list and an empty one are both accepted when the save is loaded: neither
// replays any action. SavedStateName is left as ScenarioSave creates it.
std::shared_ptr<ScenarioSave> NewSave(const std::string& name, std::optional<std::vector<std::string>> executed) {
  auto save = std::make_shared<ScenarioSave>();
  save->ScenarioName = name;
  save->TimePointer = "";
  save->ExecutedActions = std::move(executed);
  return save;
}

bool Holds(const ScenarioSave& save, const char* stateName) {
  if (!save.ExecutedActions) return false;
  const auto& executed = *save.ExecutedActions;
  return std::find(executed.begin(), executed.end(), stateName) != executed.end();
}

}  // namespace

void QuestScenarioRunner::Initialize() {
  if (!PlayerModel || !QuestScenarioSaveModel || !QuestScenarioFiles) {
    engine::Log::Error("[QuestScenarioRunner] cannot start scenarios without the player, save and file models");
    return;
  }
  _toLoad.clear();
  const auto& saves = QuestScenarioSaveModel->GetAllSaves();
  if (!PlayerModel->FirstScenarioGiven()) {
    // Set before anything starts, so the first-start branch is taken once per player.
    PlayerModel->FirstScenarioGiven(true);
    if (auto stored = saves.find(MainTutorial); stored != saves.end() && stored->second) {
      // Stored progress is never replaced by a new start: every stored scenario resumes instead.
      engine::Log::Warning(std::string("[QuestScenarioRunner] ") + MainTutorial +
                           " already has saved progress although no first scenario was given; it is kept");
    } else {
      auto first = NewSave(MainTutorial, std::vector<std::string>());
      QuestScenarioSaveModel->SaveScenarioProgress(first);
      // Filling the list here keeps the step below from adding the stored saves, so a first start
      // runs the main tutorial alone.
      _toLoad = {first};
    }
  }
  if (_toLoad.empty()) {
    for (const auto& [name, save] : saves) _toLoad.push_back(save);
  }

  engine::World& world = engine::World::Current();
  engine::Node* host = world.CreateNode(HostName);
  // The machines are components of this node, so it has to survive a scene change for the
  // scenarios to go on.
  world.KeepAcrossSceneLoads(*host);
  _fsmHost = engine::Ref<engine::Node>::FromThis(host);

  for (const auto& save : _toLoad) {
    if (!save) continue;
    const std::string name = save->ScenarioName.value_or("");
    auto fsmTemplate = QuestScenarioFiles->GetScenario(name);
    // A save without a template is passed over but not deleted, so it can resume once its template
    // is available again.
    if (!fsmTemplate) continue;
    // One resumed non-tutorial scenario is enough to turn the tutorial off, and this happens
    // before its machine starts.
    if (fsmTemplate->GetEnum(QuestScenarioNames::TutorTypeOfTemplateFsmVar) ==
        static_cast<int>(ScenarioType::NonTutorial))
      PlayerModel->IsTutorialEnabled(false);
    StartInstance(std::move(fsmTemplate), save);
  }
}

void QuestScenarioRunner::StartInstance(std::shared_ptr<const engine::fsm::MachineTemplate> fsmTemplate,
                                        std::shared_ptr<ScenarioSave> save) {
  engine::Node* host = _fsmHost.Get();
  if (!host) {
    engine::Log::Error("[QuestScenarioRunner] no host for scenarios: Initialize has not run");
    return;
  }
  // Read before `save` is moved into the new instance.
  const std::string name = save->ScenarioName.value_or("");
  auto created = std::make_shared<QuestRunnerInstance>(*host, std::move(fsmTemplate), std::move(save),
                                                       [this] { OnScenarioSave(); });
  _fsms.insert_or_assign(name, std::move(created));
}

void QuestScenarioRunner::ScenarioSendsStartAnotherEvent(const std::string& scenarioName) {
  if (!QuestScenarioFiles || !QuestScenarioSaveModel) return;
  auto fsmTemplate = QuestScenarioFiles->Contains(scenarioName) ? QuestScenarioFiles->GetScenario(scenarioName)
                                                                : nullptr;
  if (!fsmTemplate) {
    engine::Log::Error("Cant find quest scenario with name " + scenarioName);
    return;
  }
  std::shared_ptr<ScenarioSave> save;
  const auto& saves = QuestScenarioSaveModel->GetAllSaves();
  // Stored progress is logged but still used: the scenario resumes from it and is not started
  // over.
  if (auto it = saves.find(scenarioName); it != saves.end() && it->second) {
    engine::Log::Error("Scenarion tryed to start new scenario that allready have saved progress in model");
    save = it->second;
  } else {
    save = NewSave(scenarioName, std::nullopt);
    QuestScenarioSaveModel->SaveScenarioProgress(save);
  }
  // A running instance is left alone; a second one would replace it in the map while both wrote to
  // the same save.
  if (_fsms.contains(scenarioName)) {
    engine::Log::Error("ALREADY RUNNING SCENARIO WITH NAME = " + scenarioName);
    return;
  }
  StartInstance(std::move(fsmTemplate), std::move(save));
}

void QuestScenarioRunner::ScenarioSendsFinishedEvent(const std::string& scenarioName) {
  if (auto it = _fsms.find(scenarioName); it != _fsms.end()) {
    // Holds the instance through its own removal. It leaves the map before it is disposed, so a
    // lookup made during the disposal no longer finds it.
    auto instance = it->second;
    _fsms.erase(scenarioName);
    instance->Dispose();
    if (QuestScenarioSaveModel) QuestScenarioSaveModel->RemoveSave(scenarioName);
  }
  // Other scenarios may have finished as well, so they are swept here; the copy lets the loop
  // erase from `_fsms`.
  const auto snapshot = _fsms;
  for (const auto& [name, instance] : snapshot) {
    if (!instance->Finished()) continue;
    instance->Dispose();
    _fsms.erase(name);
    if (QuestScenarioSaveModel) QuestScenarioSaveModel->RemoveSave(name);
  }
}

void QuestScenarioRunner::ScenarioActionFinished(const std::string& fsmName) {
  auto it = _fsms.find(fsmName);
  if (it == _fsms.end()) {
    engine::Log::Error("cant save state executed");
    return;
  }
  // The running instance writes into its shared save record, so a name that is not running has
  // nothing to copy from.
  it->second->FillSaveData();
}

void QuestScenarioRunner::ForceScenarioForSave(const std::string& fsmName) { ScenarioActionFinished(fsmName); }

// Searches only the saves chosen by Initialize, not scenarios started later. The running instances
// share these records, so progress they have written since then is visible here. The pointer is
// owned by `_toLoad` and ends with the next Initialize.
const ScenarioSave* QuestScenarioRunner::FirstStartSave(const std::string& name) const {
  for (const auto& save : _toLoad)
    if (save && save->ScenarioName == name) return save.get();
  return nullptr;
}

bool QuestScenarioRunner::IsChargeToolTutorialPassed(collecting::ToolType toolType) const {
  using collecting::ToolType;
  if (toolType != ToolType::CameraCharge && toolType != ToolType::ShovelCharge) return false;
  const bool camera = toolType == ToolType::CameraCharge;
  const ScenarioSave* main = FirstStartSave(MainTutorial);
  // No main tutorial save among the loaded ones counts as passed.
  if (!main) return true;
  if (!Holds(*main, camera ? MainTutorialCameraState : MainTutorialToolState)) return false;
  // For the camera, a loaded camera tutorial save decides alone and the tools tutorial is not
  // asked. For example, with the main camera state executed but CameraTutorialCameraState not, the
  // answer is false whatever the tools save holds.
  if (camera)
    if (const ScenarioSave* cameraTutorial = FirstStartSave(CameraChargeTutorial))
      return Holds(*cameraTutorial, CameraTutorialCameraState);
  const ScenarioSave* tools = FirstStartSave(ToolChargeTutorial);
  // With the main state executed and no tools save loaded, nothing remains to be done and the
  // answer is true.
  if (!tools) return true;
  return Holds(*tools, camera ? ToolsTutorialCameraState : ToolsTutorialToolState);
}

void QuestScenarioRunner::SkipTutorial() {
  const auto snapshot = _fsms;
  for (const auto& [name, instance] : snapshot) {
    auto fsmTemplate = QuestScenarioFiles ? QuestScenarioFiles->GetScenario(instance->ScenarioName()) : nullptr;
    // Scenarios of another type, or without a template, keep running.
    if (!fsmTemplate ||
        fsmTemplate->GetEnum(QuestScenarioNames::TutorTypeOfTemplateFsmVar) != static_cast<int>(ScenarioType::Tutorial))
      continue;
    instance->Dispose();
    _fsms.erase(name);
  }
  // Starts the next scenario only when nothing is left; one surviving non-tutorial scenario is
  // enough to prevent it.
  if (_fsms.empty()) ScenarioSendsStartAnotherEvent(BusStopScenario);
}

void QuestScenarioRunner::SkipWaitTimeForAllScenarios() {
  if constexpr (!app::BuildSettings::IsCheatMode) return;
  // A skipped wait may finish its scenario, which changes the list.
  const auto snapshot = _fsms;
  for (const auto& [name, instance] : snapshot)
    if (!instance->IsDisposed()) instance->SkipWaitTimeCommand();
}

void QuestScenarioRunner::OnDispose() {
  const auto snapshot = _fsms;
  // The saves are left in place, so the scenarios can resume from their last written progress.
  for (const auto& [name, instance] : snapshot) instance->Dispose();
  _fsms.clear();
}

// The map keeps ownership, so the pointer is good only until the scenario finishes, is skipped or
// the runner is disposed.
QuestRunnerInstance* QuestScenarioRunner::FindRunning(const std::string& scenarioName) const {
  auto it = _fsms.find(scenarioName);
  return it == _fsms.end() ? nullptr : it->second.get();
}

}  // namespace scenarios
