#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fsm/action.h"
#include "engine/fsm/variable.h"

namespace engine::fsm {

// The event a state sends itself once every one of its actions has finished.
inline constexpr std::string_view kFinishedEvent = "FINISHED";

class MachineTemplate;

struct Transition {
  std::string event;
  int target = -1;
};

// One action of a state as the file gives it: the type and the parameters that every machine reads into
// its own copy.
struct ActionSpec {
  std::string type;
  nlohmann::json params;
};

struct StateInfo {
  std::string name;
  // The machine has finished once every action of a final state has.
  bool final = false;
  std::vector<ActionSpec> specs;
  // The template's own copy of each action, in state order; they belong to no machine.
  std::vector<std::shared_ptr<Action>> actions;
  std::vector<Transition> transitions;
  // The child machine the state runs alongside its actions: its resource name below "FSMs/", and the
  // template read from it.
  std::string subMachineName;
  std::shared_ptr<const MachineTemplate> subMachine;
};

// A machine as designed: variables with their start values, events, states with their actions and
// transitions, the start state, and transitions from any state. Read from a JSON document:
//
//   {"format": "fsm/1",
//    "variables": {"Name": {"type": "string", "value": "Intro"},
//                  "Seen": {"type": "string[]", "value": []},
//                  "Kind": {"type": "enum", "enum": "Mood", "value": "Calm"}},
//    "events": ["DONE"],
//    "start": "State 1",
//    "states": [{"name": "State 1", "actions": [{"type": "Wait", "params": {"Seconds": 2}}],
//                "transitions": [{"on": "FINISHED", "to": "State 2"}]},
//               {"name": "State 2", "final": true}],
//    "globalTransitions": [{"on": "DONE", "to": "State 2"}]}
//
// A state may also name a child template, "subMachine": "Panels/Intro" (the resource "FSMs/Panels/Intro"),
// read with the parent; children may name children of their own down to kMaxSubMachineDepth levels. Variables
// may be of "type": "node", which take no value in a document.
//
// Everything is checked when it is read: the format, the variables' types and values (enumerations by a
// registered name), unique state names, registered action types, their parameters (an unknown, ill-typed or
// badly named value), declared events and known target states. A document with any fault gives no
// template; each fault is one line naming the file and the state.
class MachineTemplate {
 public:
  static constexpr int kMaxSubMachineDepth = 4;

  static std::shared_ptr<MachineTemplate> Parse(const nlohmann::json& document, const std::string& name,
                                                std::vector<std::string>& errors);
  // Every template of a resource folder and its sub-folders, in name order; refused files are logged and
  // left out.
  static std::vector<std::shared_ptr<MachineTemplate>> LoadFolder(std::string_view folder);

  // The resource name it was read from.
  const std::string& GetName() const { return name_; }

  const std::vector<Variable>& Variables() const { return variables_; }
  const Variable* FindVariable(std::string_view name) const;
  // The value of a text variable; null when it is null or there is no text variable of that name.
  std::optional<std::string> GetString(std::string_view name) const;
  // The value of an enumeration variable; none when there is no such variable.
  std::optional<int> GetEnum(std::string_view name) const;

  const std::vector<StateInfo>& States() const { return states_; }
  // The index of the first state with the name, or -1.
  int FindState(std::string_view name) const;
  int StartState() const { return start_; }
  const std::vector<std::string>& Events() const { return events_; }
  const std::vector<Transition>& GlobalTransitions() const { return globalTransitions_; }

  // Reads an object of variables by name into `out`, each fault one line naming the file; faulty variables
  // are left out.
  static void ReadVariables(const nlohmann::json& variables, const std::string& file, std::vector<Variable>& out,
                            std::vector<std::string>& errors);
  // Reads a state's action parameters into an action; false with the faults added to `errors`.
  static bool ReadParams(Action& action, const nlohmann::json& params, const std::string& context,
                         std::vector<std::string>& errors);

 private:
  // `chain` holds the resource names of the templates being read around this one, outermost first.
  static std::shared_ptr<MachineTemplate> Parse(const nlohmann::json& document, const std::string& name,
                                                std::vector<std::string>& errors, std::vector<std::string>& chain);
  void ReadSubMachine(const nlohmann::json& value, StateInfo& info, std::vector<std::string>& errors,
                      std::vector<std::string>& chain);

  std::string name_;
  std::vector<Variable> variables_;
  std::vector<std::string> events_;
  std::vector<StateInfo> states_;
  std::vector<Transition> globalTransitions_;
  int start_ = -1;
};

}  // namespace engine::fsm
