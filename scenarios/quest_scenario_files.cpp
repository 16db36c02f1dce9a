#include "scenarios/quest_scenario_files.h"

#include <utility>

#include "engine/fsm/action_registry.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/state_actions.h"

namespace scenarios {
namespace {

using engine::fsm::MachineTemplate;
using engine::fsm::VariableType;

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
    const bool fits = v && v->type == required.type &&
                      (required.type != VariableType::Enum || v->enumType == kScenarioTypeEnumName);
    if (!fits) {
      engine::Log::Error("[QuestScenarioFiles] " + source.GetName() + ": the variable '" + required.name +
                         "' must be " + required.kind);
      ok = false;
    }
  }
  if (ok && source.GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("").empty()) {
    engine::Log::Error("[QuestScenarioFiles] " + source.GetName() + ": the variable 'ScenarioName' is empty");
    ok = false;
  }
  return ok;
}

}  // namespace

QuestScenarioFiles::QuestScenarioFiles() { ReloadResources(); }

bool QuestScenarioFiles::Contains(const std::string& scenarioName) const {
  for (const auto& t : _fsmTemplates)
    if (t->GetString(QuestScenarioNames::ScenarioNameFsmVar) == scenarioName) return true;
  return false;
}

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
    if (!HasScenarioVariables(*loaded)) continue;
    const std::string name = loaded->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("");
    if (Contains(name)) {
      engine::Log::Error("[QuestScenarioFiles] " + loaded->GetName() + ": the scenario name '" + name +
                         "' is taken by another template");
      continue;
    }
    _fsmTemplates.push_back(std::move(loaded));
  }
}

}  // namespace scenarios
