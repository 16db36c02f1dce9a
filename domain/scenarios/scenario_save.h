#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/app/record_info.h"

namespace scenarios {

// The saved progress of one state-machine scenario. Every member is null in a new record.
struct ScenarioSave {
  std::optional<std::string> ScenarioName;
  // End of the pending wait, if any.
  std::optional<std::string> TimePointer;
  // The last state whose entry wrote progress.
  std::optional<std::string> SavedStateName;
  // The states entered so far, each once, in order of first entry ("State 26").
  std::optional<std::vector<std::string>> ExecutedActions;

  GLIMMER_RECORD(ScenarioSave, "Zerv.Tavik.QuestScenarios.ScenarioSave", DataContract, GLIMMER_FIELD(ScenarioName),
                 GLIMMER_FIELD(TimePointer), GLIMMER_FIELD(SavedStateName),
                 GLIMMER_FIELD_FLAGS(ExecutedActions, Array))
};

}  // namespace scenarios
