/*
 * Keeps two process-wide tables, action factories by name and enumeration types by name, which
 * MachineTemplate consults while it reads a document. Each table is a function-local static built
 * on first use, so a registration may run during the static initialisation of another source file.
 * Lookups take a string_view and compare it directly, without building a string.
 */
#include "engine/fsm/action_registry.h"

#include <map>

#include "engine/log.h"

namespace engine::fsm {
namespace {

std::map<std::string, ActionRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ActionRegistry::Factory, std::less<>> factories;
  return factories;
}

std::map<std::string, EnumType, std::less<>>& Enums() {
  static std::map<std::string, EnumType, std::less<>> enums;
  return enums;
}

}  // namespace

const EnumValue* EnumType::Find(std::string_view valueName) const {
  for (const auto& v : values)
    if (v.name == valueName) return &v;
  return nullptr;
}

bool ActionRegistry::AddFactory(std::string name, Factory factory) {
  if (name.empty()) {
    Log::Error("[StateMachine] an action type needs a name");
    return false;
  }
  auto [it, added] = Factories().try_emplace(name, factory);
  // try_emplace leaves an existing entry alone, so registering the same Make<T> again under its
  // name succeeds, while a different factory is refused.
  if (!added && it->second != factory) {
    Log::Error("[StateMachine] the action type name '" + name + "' is already taken");
    return false;
  }
  return true;
}

std::shared_ptr<Action> ActionRegistry::Create(std::string_view name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return nullptr;
  auto action = it->second();
  action->typeName_ = it->first;
  return action;
}

bool ActionRegistry::Contains(std::string_view name) { return Factories().find(name) != Factories().end(); }

bool ActionRegistry::RegisterEnum(EnumType type) {
  if (type.name.empty()) {
    Log::Error("[StateMachine] an enumeration type needs a name");
    return false;
  }
  std::string name = type.name;
  // Replacing the entry keeps pointers from FindEnum valid, but EnumValue pointers taken from its
  // old values are not.
  Enums().insert_or_assign(std::move(name), std::move(type));
  return true;
}

const EnumType* ActionRegistry::FindEnum(std::string_view name) {
  auto it = Enums().find(name);
  return it == Enums().end() ? nullptr : &it->second;
}

}  // namespace engine::fsm
