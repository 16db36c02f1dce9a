/*
 * Ends a scenario from inside its own machine by passing the scenario's name to the runner.
 */
#include "scenarios/scenario_finish_action.h"

#include "engine/fsm/state_machine.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/quest_scenario_runner.h"

namespace scenarios {

void ScenarioFinishAction::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestScenarioRunner", QuestScenarioRunner);
  DependencyStateAction::DeclareDependencies(d);
}

void ScenarioFinishAction::OnEnter() {
  engine::fsm::StateMachine* machine = Machine();
  if (!machine || !QuestScenarioRunner) return;
  // The runner removes the machine this action belongs to, so nothing may use it after this call.
  QuestScenarioRunner->ScenarioSendsFinishedEvent(
      machine->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or(""));
}

}  // namespace scenarios
