/*
 * Looks variables up by name and type together in one list, with the getters and setters all going
 * through Find. A failed read returns an empty result silently, whereas a failed write is logged
 * by ReportMissing and returns false.
 */
#include "engine/fsm/variable_set.h"

#include <utility>

#include "engine/log.h"
#include "engine/node.h"

namespace engine::fsm {

const Variable* VariableSet::Find(std::string_view name, VariableType type) const {
  // The type is part of the key, so a text and a node may share a name. Among equal pairs the
  // first one wins.
  for (const auto& v : variables_)
    if (v.name == name && v.type == type) return &v;
  return nullptr;
}

Variable* VariableSet::Find(std::string_view name, VariableType type) {
  // as_const selects the const overload; without it this function would call itself for ever.
  // Casting the result back is valid because this object is not const.
  return const_cast<Variable*>(std::as_const(*this).Find(name, type));
}

void VariableSet::ReportMissing(std::string_view kind, std::string_view name) const {
  Log::Error(owner_ + ": no " + std::string(kind) + " variable '" + std::string(name) + "'");
}

std::optional<std::string> VariableSet::GetString(std::string_view name) const {
  const Variable* v = Find(name, VariableType::String);
  // Empty both for a missing variable and for one whose text is null; Has tells the two apart.
  return v ? v->text : std::nullopt;
}

bool VariableSet::SetString(std::string_view name, std::optional<std::string> value) {
  Variable* v = Find(name, VariableType::String);
  if (!v) {
    ReportMissing("text", name);
    return false;
  }
  v->text = std::move(value);
  return true;
}

std::optional<std::vector<std::string>> VariableSet::GetStringArray(std::string_view name) const {
  const Variable* v = Find(name, VariableType::StringArray);
  return v ? v->texts : std::nullopt;
}

bool VariableSet::SetStringArray(std::string_view name, std::optional<std::vector<std::string>> values) {
  Variable* v = Find(name, VariableType::StringArray);
  if (!v) {
    ReportMissing("text array", name);
    return false;
  }
  v->texts = std::move(values);
  return true;
}

std::optional<int> VariableSet::GetEnum(std::string_view name) const {
  const Variable* v = Find(name, VariableType::Enum);
  // An enumeration has no null value, so an empty result here means that the variable does not
  // exist.
  return v ? std::optional<int>(v->enumValue) : std::nullopt;
}

bool VariableSet::SetEnum(std::string_view name, int value) {
  Variable* v = Find(name, VariableType::Enum);
  if (!v) {
    ReportMissing("enumeration", name);
    return false;
  }
  v->enumValue = value;
  return true;
}

Node* VariableSet::GetNode(std::string_view name) const {
  const Variable* v = Find(name, VariableType::Node);
  return v ? v->node.Get() : nullptr;
}

bool VariableSet::SetNode(std::string_view name, Node* node) {
  Variable* v = Find(name, VariableType::Node);
  if (!v) {
    ReportMissing("node", name);
    return false;
  }
  // Null clears the variable with an empty handle and still counts as a successful write.
  v->node = node ? Ref<Node>::FromThis(node) : Ref<Node>();
  return true;
}

}  // namespace engine::fsm
