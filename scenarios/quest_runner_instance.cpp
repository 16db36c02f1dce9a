/*
 * Runs one scenario as a state machine component on a host node and ties it to a save record.
 * Progress flows both ways through the machine's variables: the constructor copies the record in,
 * and FillSaveData copies the variables back into the same shared record. Replaying load actions
 * sits between the copy in and the start, so a resumed scenario finds its earlier effects in
 * place. The machine is held by a Ref that can go empty when the host is destroyed, so the methods
 * test it before use.
 */
#include "scenarios/quest_runner_instance.h"

#include <utility>

#include "core/di/builder.h"
#include "engine/world.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/scenario_base_action.h"
#include "scenarios/waits/wait_time.h"

namespace scenarios {

QuestRunnerInstance::QuestRunnerInstance(engine::Node& host,
                                         std::shared_ptr<const engine::fsm::MachineTemplate> fsmTemplate,
                                         std::shared_ptr<ScenarioSave> save, std::function<void()> callBack)
    : _save(std::move(save)), _callBack(std::move(callBack)) {
  auto* machine = host.AddComponent<engine::fsm::StateMachine>();
  if (!machine) return;
  _fsmRunner = engine::Ref<engine::fsm::StateMachine>::FromThis(machine);
  // Kept disabled until the variables are set and the load actions have run; otherwise the machine
  // could start without knowing which state to resume.
  machine->SetEnabled(false);
  machine->SetTemplate(fsmTemplate);
  machine->SetString(QuestScenarioNames::TimePointerFsmVar, _save->TimePointer);
  machine->SetString(QuestScenarioNames::SavedStateNameFsmVar, _save->SavedStateName);
  machine->SetStringArray(QuestScenarioNames::ExecutedStatesFsmVar, _save->ExecutedActions);
  if (fsmTemplate) RunLoadActions(*fsmTemplate);
  machine->SetEnabled(true);
}

void QuestRunnerInstance::RunLoadActions(const engine::fsm::MachineTemplate& fsmTemplate) {
  if (!_save->ExecutedActions || _save->ExecutedActions->empty() || fsmTemplate.States().empty()) return;
  // A copy: the actions run here may write progress into the save.
  const std::vector<std::string> executed = *_save->ExecutedActions;
  for (const auto& stateName : executed) {
    if (stateName.empty()) continue;
    // A saved name the template does not have gives a negative index and is skipped, so a save may
    // list states that were since renamed or dropped.
    const int state = fsmTemplate.FindState(stateName);
    if (state < 0) continue;
    for (const auto& action : fsmTemplate.States()[state].actions) {
      auto* scenarioAction = dynamic_cast<ScenarioBaseAction*>(action.get());
      if (!scenarioAction || !scenarioAction->ExecuteAtLoad()) continue;
      // The machine has not entered this state, so the action's dependencies are filled here,
      // before OnDerivedEnter can use them.
      if (auto* builder = core::di::CurrentBuilder()) builder->BuildUp(*scenarioAction, action);
      scenarioAction->OnDerivedEnter();
    }
  }
}

void QuestRunnerInstance::ThrowIfDisposed() const {
  if (_isDisposed) throw ObjectDisposedError("QuestRunnerInstance already disposed");
}

std::string QuestRunnerInstance::ScenarioName() const {
  ThrowIfDisposed();
  auto* machine = _fsmRunner.Get();
  return machine ? machine->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("")
                 : _save->ScenarioName.value_or("");
}

bool QuestRunnerInstance::Finished() const {
  ThrowIfDisposed();
  auto* machine = _fsmRunner.Get();
  return !machine || machine->Finished();
}

void QuestRunnerInstance::FillSaveData() {
  ThrowIfDisposed();
  // The callback runs before the variables are read, so what it changes in them is still saved; it
  // also runs when the machine is gone and nothing is copied.
  if (_callBack) _callBack();
  auto* machine = _fsmRunner.Get();
  if (!machine) return;
  _save->ScenarioName = machine->GetString(QuestScenarioNames::ScenarioNameFsmVar);
  _save->SavedStateName = machine->GetString(QuestScenarioNames::SavedStateNameFsmVar);
  _save->TimePointer = machine->GetString(QuestScenarioNames::TimePointerFsmVar);
  _save->ExecutedActions = machine->GetStringArray(QuestScenarioNames::ExecutedStatesFsmVar);
}

void QuestRunnerInstance::SaveRunnerState() {
  ThrowIfDisposed();
  FillSaveData();
}

void QuestRunnerInstance::SkipWaitTimeCommand() {
  engine::fsm::StateMachine* machine = Machine();
  if (!machine) return;
  // Returns after the first match, because ending a wait may change the active state whose actions
  // are being walked.
  for (const auto& action : machine->ActiveActions())
    if (auto wait = std::dynamic_pointer_cast<WaitTime>(action)) return wait->SkipWait();
}

void QuestRunnerInstance::Dispose() {
  if (_isDisposed) return;
  // Set before the machine is destroyed, so a nested call to Dispose returns at once.
  _isDisposed = true;
  engine::Destroy(_fsmRunner);
}

}  // namespace scenarios
