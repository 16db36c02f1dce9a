/*
 * Keeps one set of variables for the whole process in a function-local slot and fills it from a
 * JSON resource. Current() loads it on first use, and Reload() loads it again. Parse() checks the
 * document's outer members and leaves the variables to MachineTemplate::ReadVariables, so globals
 * and templates follow the same rules.
 */
#include "engine/fsm/global_variables.h"

#include <memory>

#include "engine/fsm/machine_template.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine::fsm {
namespace {

constexpr const char* kGlobalsOwner = "[GlobalVariables]";

std::unique_ptr<GlobalVariables>& GlobalVariablesSlot() {
  static std::unique_ptr<GlobalVariables> current;
  return current;
}

}  // namespace

GlobalVariables GlobalVariables::Parse(const nlohmann::json& document, const std::string& name,
                                       std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  std::vector<Variable> variables;
  if (!document.is_object() || document.value("format", std::string()) != "fsm-globals/1") {
    errors.push_back("[StateMachine] " + name + ": expected \"format\": \"fsm-globals/1\"");
    return GlobalVariables(kGlobalsOwner, {});
  }
  for (const auto& [key, value] : document.items())
    if (key != "format" && key != "variables")
      errors.push_back("[StateMachine] " + name + ": unknown member '" + key + "'");
  if (const auto list = document.find("variables"); list != document.end())
    MachineTemplate::ReadVariables(*list, name, variables, errors);
  // All or nothing: two good variables and a faulty third give an empty set. Comparing with the
  // earlier count ignores lines the caller's vector already held.
  if (errors.size() != before) variables.clear();
  return GlobalVariables(kGlobalsOwner, std::move(variables));
}

// Both paths destroy the old set, so a reference kept from Current() must not be used after a
// reload.
void GlobalVariables::Reload() {
  auto& slot = GlobalVariablesSlot();
  const auto document = Resources::LoadJson(kResourceName);
  if (!document) {
    slot.reset(new GlobalVariables(kGlobalsOwner, {}));
    return;
  }
  std::vector<std::string> errors;
  slot.reset(new GlobalVariables(Parse(*document, kResourceName, errors)));
  for (const auto& line : errors) Log::Error(line);
}

GlobalVariables& GlobalVariables::Current() {
  if (!GlobalVariablesSlot()) Reload();
  return *GlobalVariablesSlot();
}

}  // namespace engine::fsm
