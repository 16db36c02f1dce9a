/*
 * Records how far a scenario has come each time one of its states is entered, then hands over to
 * the derived action. The position lives in the machine's variables, and the runner is told by
 * scenario name to write it out.
 */
#include "scenarios/scenario_base_action.h"

#include <algorithm>
#include <vector>

#include "engine/fsm/state_machine.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/quest_scenario_runner.h"

namespace scenarios {

void ScenarioBaseAction::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestScenarioRunner", QuestScenarioRunner);
  DependencyStateAction::DeclareDependencies(d);
}

void ScenarioBaseAction::OnEnter() {
  _stateName = StateName();
  engine::fsm::StateMachine* machine = Machine();
  if (!machine) return OnDerivedEnter();
  if (!IgnoreSaving()) {
    // Set before the write, so the machine already names this state when the runner is called.
    machine->SetString(QuestScenarioNames::SavedStateNameFsmVar, _stateName);
    ForceScenarioSaveDataWrite();
  }
  auto executed = machine->GetStringArray(QuestScenarioNames::ExecutedStatesFsmVar).value_or(std::vector<std::string>());
  const std::string& active = machine->ActiveStateName();
  // A state entered twice, or holding several such actions, is listed once.
  if (std::find(executed.begin(), executed.end(), active) == executed.end()) {
    executed.push_back(active);
    machine->SetStringArray(QuestScenarioNames::ExecutedStatesFsmVar, std::move(executed));
  }
  OnDerivedEnter();
}

void ScenarioBaseAction::ForceScenarioSaveDataWrite() {
  engine::fsm::StateMachine* machine = Machine();
  if (!machine || !QuestScenarioRunner) return;
  QuestScenarioRunner->ScenarioActionFinished(
      machine->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or(""));
}

}  // namespace scenarios
