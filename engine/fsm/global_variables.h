#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fsm/variable_set.h"

namespace engine::fsm {

// The one process-wide set of variables that every machine may read and write, declared in the resource
// "FSMs/Globals":
//
//   {"format": "fsm-globals/1", "variables": {"PanelA": {"type": "node"}, "Mode": {"type": "string", "value": "x"}}}
//
// checked as a template's variables are. An absent resource is an empty set; a document with any fault is
// an empty set too, each fault one error line naming the file. Main thread only.
class GlobalVariables : public VariableSet {
 public:
  static constexpr const char* kResourceName = "FSMs/Globals";

  // Read from the resources on first use.
  static GlobalVariables& Current();
  // Reads the resource again (after the resource root changed); values set meanwhile are lost.
  static void Reload();

  static GlobalVariables Parse(const nlohmann::json& document, const std::string& name,
                               std::vector<std::string>& errors);

 private:
  using VariableSet::VariableSet;
};

}  // namespace engine::fsm
