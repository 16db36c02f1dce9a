#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/variable.h"

namespace engine::fsm {

// Typed variables read and written by name: a machine's own copies, or the process-wide globals. A write to
// a name that has no variable of that type is an error line naming the owner and changes nothing.
class VariableSet {
 public:
  VariableSet() = default;
  VariableSet(std::string owner, std::vector<Variable> variables)
      : owner_(std::move(owner)), variables_(std::move(variables)) {}

  std::optional<std::string> GetString(std::string_view name) const;
  bool SetString(std::string_view name, std::optional<std::string> value);
  std::optional<std::vector<std::string>> GetStringArray(std::string_view name) const;
  bool SetStringArray(std::string_view name, std::optional<std::vector<std::string>> values);
  std::optional<int> GetEnum(std::string_view name) const;
  bool SetEnum(std::string_view name, int value);
  // Null when unset, destroyed, or no node variable has the name.
  Node* GetNode(std::string_view name) const;
  bool SetNode(std::string_view name, Node* node);

  // Whether a variable of that name and type exists.
  bool Has(std::string_view name, VariableType type) const { return Find(name, type) != nullptr; }
  const std::vector<Variable>& All() const { return variables_; }
  // The name error lines start with, e.g. "[StateMachine] FSMs/Intro".
  const std::string& Owner() const { return owner_; }

 private:
  const Variable* Find(std::string_view name, VariableType type) const;
  Variable* Find(std::string_view name, VariableType type);
  void ReportMissing(std::string_view kind, std::string_view name) const;

  std::string owner_;
  std::vector<Variable> variables_;
};

}  // namespace engine::fsm
