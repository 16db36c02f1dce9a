#pragma once

namespace scenarios {

// The machine variables that every scenario template declares and the code reads and writes.
struct QuestScenarioNames {
  // Text: the scenario's unique name; templates are found by it.
  static constexpr const char* ScenarioNameFsmVar = "ScenarioName";
  // Text: the running copy of ScenarioSave::TimePointer.
  static constexpr const char* TimePointerFsmVar = "TimePointer";
  // Text: the running copy of ScenarioSave::SavedStateName.
  static constexpr const char* SavedStateNameFsmVar = "SavedStateName";
  // Text array: the running copy of ScenarioSave::ExecutedActions.
  static constexpr const char* ExecutedStatesFsmVar = "ExecutedStates";
  // ScenarioType: whether the template is part of the tutorial.
  static constexpr const char* TutorTypeOfTemplateFsmVar = "TutorTypeOfTemplate";
};

}  // namespace scenarios
