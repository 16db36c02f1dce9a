/*
 * Picks a machine's way out of its start state by the saved state name: a known one is jumped to,
 * an empty or unknown one means going on normally.
 */
#include "scenarios/scenario_load_action.h"

#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_names.h"

namespace scenarios {

void ScenarioLoadAction::OnEnter() {
  engine::fsm::StateMachine* machine = Machine();
  if (!machine) return;
  const std::string saved = machine->GetString(QuestScenarioNames::SavedStateNameFsmVar).value_or("");
  if (saved.empty()) {
    Finish();
  } else if (machine->HasState(saved)) {
    // No Finish here: the jump itself leaves the start state.
    machine->GoTo(saved);
  } else {
    engine::Log::Error("[ScenarioLoadAction] saved state " + saved + " not found in " +
                       machine->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or(""));
    Finish();
  }
}

}  // namespace scenarios
