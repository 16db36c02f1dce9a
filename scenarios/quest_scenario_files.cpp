/*
 * Loads the scenario templates from their folder, keeps those that pass the checks, and finds them
 * by the value of their "ScenarioName" variable. Loading goes through ReloadResources, which the
 * constructor calls: it registers the actions, reads the files, runs both checks on each and drops
 * duplicates of a name. The lookups scan the kept list and rely on those checks, which guarantee a
 * name that is not empty and occurs once.
 */
#include "scenarios/quest_scenario_files.h"

#include <utility>

#include "engine/fsm/action_registry.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/scenario_base_action.h"
#include "scenarios/scenario_load_action.h"
#include "scenarios/state_actions.h"

namespace scenarios {
namespace {

using engine::fsm::MachineTemplate;
using engine::fsm::VariableType;

// One variable a template must declare; `kind` is the wording used for it in the error line.
struct RequiredVariable {
  const char* name;
  VariableType type;
  const char* kind;
};

constexpr RequiredVariable kRequired[] = {
    {QuestScenarioNames::ScenarioNameFsmVar, VariableType::String, "a text"},
    {QuestScenarioNames::TimePointerFsmVar, VariableType::String, "a text"},
    {QuestScenarioNames::SavedStateNameFsmVar, VariableType::String, "a text"},
    {QuestScenarioNames::ExecutedStatesFsmVar, VariableType::StringArray, "a text array"},
    {QuestScenarioNames::TutorTypeOfTemplateFsmVar, VariableType::Enum, "a ScenarioType"},
};

bool HasScenarioVariables(const MachineTemplate& source) {
  bool ok = true;
  for (const auto& required : kRequired) {
    const auto* v = source.FindVariable(required.name);
    // For an enum the enum's own name must match too, since another enum would pass the type test
    // while its numbers mean something else.
    const bool fits = v && v->type == required.type &&
                      (required.type != VariableType::Enum || v->enumType == kScenarioTypeEnumName);
    if (!fits) {
      engine::Log::Error("[QuestScenarioFiles] " + source.GetName() + ": the variable '" + required.name +
                         "' must be " + required.kind);
      ok = false;
    }
  }
  // Tested only when the variables all fit, so a missing name is reported once and not also as
  // empty.
  if (ok && source.GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("").empty()) {
    engine::Log::Error("[QuestScenarioFiles] " + source.GetName() + ": the variable 'ScenarioName' is empty");
    ok = false;
  }
  return ok;
}

// The start state is where a resumed scenario jumps from to its saved state: it must begin with the load step,
// and it may write no progress, or a resume would save the start state and come back to it for ever.
bool HasLoadingStartState(const MachineTemplate& source) {
  const int start = source.StartState();
  if (start < 0 || start >= static_cast<int>(source.States().size())) return true;  // the engine refuses it
  const auto& state = source.States()[static_cast<std::size_t>(start)];
  const std::string where = "[QuestScenarioFiles] " + source.GetName() + ", state " + state.name + ": ";
  bool ok = true;
  if (state.actions.empty() || !dynamic_cast<const ScenarioLoadAction*>(state.actions.front().get())) {
    engine::Log::Error(where + "the start state must begin with ScenarioLoadAction");
    ok = false;
  }
  for (std::size_t i = 0; i < state.actions.size(); ++i) {
    // Actions outside the ScenarioBaseAction family give null here and are allowed in the start
    // state.
    const auto* action = dynamic_cast<const ScenarioBaseAction*>(state.actions[i].get());
    if (action && !action->IgnoreSaving()) {
      // `specs` is read with the index of `actions`, so both lists must keep the same order and
      // length.
      engine::Log::Error(where + "the start state may not hold " + state.specs[i].type + ", which writes progress");
      ok = false;
    }
  }
  return ok;
}

}  // namespace

// A virtual call inside a constructor runs this class's version, so an override in a derived class
// would not take part in the first load.
QuestScenarioFiles::QuestScenarioFiles() { ReloadResources(); }

bool QuestScenarioFiles::Contains(const std::string& scenarioName) const {
  for (const auto& t : _fsmTemplates)
    if (t->GetString(QuestScenarioNames::ScenarioNameFsmVar) == scenarioName) return true;
  return false;
}

// The caller shares ownership, so a template in use by a running scenario outlives a later
// ReloadResources that clears the list.
std::shared_ptr<const MachineTemplate> QuestScenarioFiles::GetScenario(const std::string& scenarioName) const {
  for (const auto& t : _fsmTemplates)
    if (t->GetString(QuestScenarioNames::ScenarioNameFsmVar) == scenarioName) return t;
  engine::Log::Info("Can't find scenario with name " + scenarioName);
  return nullptr;
}

void QuestScenarioFiles::ReloadResources() {
  _fsmTemplates.clear();
  // Templates name the game's actions, which must be known before the first file is read.
  RegisterStateActions();
  for (auto& loaded : MachineTemplate::LoadFolder(LoadQuestAssetPath)) {
    // Both checks run, so every fault of a file is logged at once.
    const bool variables = HasScenarioVariables(*loaded);
    if (!HasLoadingStartState(*loaded) || !variables) continue;
    const std::string name = loaded->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("");
    // The first file with a name wins, in the order LoadFolder returns them: if two files both say
    // "A", the first is kept and the second is logged and skipped. Without this the second could
    // never be found by name.
    if (Contains(name)) {
      engine::Log::Error("[QuestScenarioFiles] " + loaded->GetName() + ": the scenario name '" + name +
                         "' is taken by another template");
      continue;
    }
    _fsmTemplates.push_back(std::move(loaded));
  }
}

}  // namespace scenarios
