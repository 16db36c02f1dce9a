/*
 * Turns a JSON document into a checked machine template, or into a list of fault lines. Parse
 * works in passes: variables and events, then state names, then each state's sub-machine, actions
 * and transitions, and last the global transitions and the start state. Child templates are read
 * by the same code, with a chain of resource names guarding against cycles and excess depth.
 * Faults from every pass and every child land in one vector, and Parse refuses the document if
 * that vector has grown since it began.
 */
#include "engine/fsm/machine_template.h"

#include <algorithm>
#include <initializer_list>

#include "engine/field_binder.h"
#include "engine/fsm/action_registry.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine::fsm {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "fsm/1";

// Collects the faults of one document, each line starting with the file name.
class Faults {
 public:
  // Holds references only, so the file name and the vector must outlive it. Several of these may
  // share one vector, as a parent and its child template do.
  Faults(const std::string& file, std::vector<std::string>& lines) : file_(file), lines_(lines) {}
  // With a file "FSMs/A" and a place "state 'Idle'", the line begins "[StateMachine] FSMs/A, state
  // 'Idle': "; an empty place leaves out the comma part.
  void Add(const std::string& where, const std::string& problem) {
    lines_.push_back("[StateMachine] " + file_ + (where.empty() ? "" : ", " + where) + ": " + problem);
  }
  // Counts the whole shared vector, including lines the caller had before and lines added without
  // this object. Callers therefore remember a starting count and test for a change, not for zero.
  std::size_t Count() const { return lines_.size(); }
  const std::string& File() const { return file_; }

 private:
  const std::string& file_;
  std::vector<std::string>& lines_;
};

// Members outside `known` are faults: a misspelt key would otherwise drop design data without a word.
void CheckMembers(const Json& object, std::initializer_list<std::string_view> known, const std::string& where,
                  Faults& faults) {
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end()) faults.Add(where, "unknown member '" + key + "'");
}

// Fills `out` as it goes, so on false it may be half filled and the caller has to drop it. Most
// faults do not stop the reading, so one variable can yield several lines.
bool ReadVariable(const std::string& name, const Json& v, Variable& out, Faults& faults) {
  const std::string where = "variable '" + name + "'";
  if (!v.is_object()) {
    faults.Add(where, "expected an object with a type and a value");
    return false;
  }
  const std::size_t before = faults.Count();
  CheckMembers(v, {"type", "value", "enum"}, where, faults);
  out.name = name;
  const auto type = v.find("type");
  const auto value = v.find("value");
  // Stands in for an absent "value", so that leaving the member out and writing null are treated
  // alike below.
  const Json null;
  const Json& given = value == v.end() ? null : *value;
  if (type == v.end() || !type->is_string()) {
    faults.Add(where, "expected a type: \"string\", \"string[]\", \"enum\" or \"node\"");
    return false;
  }
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "node") {
    out.type = VariableType::Node;
    // A document cannot name a run-time object; the node is set by whoever builds the machine.
    if (value != v.end()) faults.Add(where, "a node variable takes no value");
  } else if (kind == "string") {
    out.type = VariableType::String;
    if (given.is_string()) {
      out.text = given.get<std::string>();
    } else if (!given.is_null()) {
      faults.Add(where, "expected a string or null");
    }
  } else if (kind == "string[]") {
    out.type = VariableType::StringArray;
    if (given.is_array()) {
      // Engages the optional before any element is read, so "value": [] gives an empty array,
      // while null or no value leaves the variable without one.
      out.texts.emplace();
      for (const auto& element : given) {
        if (!element.is_string()) {
          faults.Add(where, "expected an array of strings");
          break;
        }
        out.texts->push_back(element.get<std::string>());
      }
    } else if (!given.is_null()) {
      faults.Add(where, "expected an array of strings or null");
    }
  } else if (kind == "enum") {
    out.type = VariableType::Enum;
    const auto enumName = v.find("enum");
    const EnumType* enumType = nullptr;
    if (enumName == v.end() || !enumName->is_string()) {
      faults.Add(where, "expected the name of its enumeration type in \"enum\"");
    } else if (!(enumType = ActionRegistry::FindEnum(enumName->get_ref<const std::string&>()))) {
      faults.Add(where, "unknown enumeration type '" + enumName->get<std::string>() + "'");
    } else {
      // The number is copied now, so registering the enumeration again later does not change
      // variables already read.
      out.enumType = enumType->name;
      const EnumValue* member = given.is_string() ? enumType->Find(given.get_ref<const std::string&>()) : nullptr;
      if (member) {
        out.enumValue = member->value;
      } else {
        // Unlike the string types, an enumeration has no null state: a missing or null value ends
        // up here as a fault too.
        faults.Add(where, "expected a value of " + enumType->name + " by name");
      }
    }
  } else {
    faults.Add(where, "unknown type '" + kind + "'");
  }
  return faults.Count() == before;
}

// "FINISHED" counts as declared in every document, because the machine raises it itself.
bool IsDeclared(const std::vector<std::string>& events, std::string_view event) {
  return event == kFinishedEvent || std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace

bool MachineTemplate::ReadParams(Action& action, const Json& params, const std::string& context,
                                 std::vector<std::string>& errors) {
  // The report collects its faults apart from `errors`, so the result reflects this call alone,
  // whatever the vector already held.
  FieldReport report;
  FieldSink::Read(params, action, nullptr, report, context);
  errors.insert(errors.end(), report.errors.begin(), report.errors.end());
  // An unknown parameter is a fault of the design data, not a note.
  constexpr std::string_view kIgnored = "; ignored";
  // Works on a copy of each line, because the ending "; ignored" would be untrue once the
  // parameter causes a refusal: "x; ignored" becomes "x".
  for (std::string line : report.warnings) {
    if (line.ends_with(kIgnored)) line.resize(line.size() - kIgnored.size());
    errors.push_back(std::move(line));
  }
  return report.errors.empty() && report.warnings.empty();
}

void MachineTemplate::ReadVariables(const Json& variables, const std::string& file, std::vector<Variable>& out,
                                    std::vector<std::string>& errors) {
  Faults faults(file, errors);
  if (!variables.is_object()) return faults.Add("", "\"variables\" must be an object of variables by name");
  for (const auto& [key, value] : variables.items()) {
    // A fresh variable for each entry, so nothing from a faulty one leaks into the next. The good
    // ones are still added after a fault; it is the caller that decides whether to refuse the
    // whole.
    Variable variable;
    if (ReadVariable(key, value, variable, faults)) out.push_back(std::move(variable));
  }
}

std::shared_ptr<MachineTemplate> MachineTemplate::Parse(const Json& document, const std::string& name,
                                                        std::vector<std::string>& errors) {
  // The chain starts with the document's own name, so a descendant that names the root is caught.
  // The comparison is with "FSMs/" plus the child's name, so the name passed in must have that
  // full form for the root to be recognised.
  std::vector<std::string> chain{name};
  return Parse(document, name, errors, chain);
}

// Reads the child template into `info`. Each failure leaves info.subMachine null and adds at least
// one line, which makes the parent's Parse refuse the document.
void MachineTemplate::ReadSubMachine(const Json& value, StateInfo& info, std::vector<std::string>& errors,
                                     std::vector<std::string>& chain) {
  Faults faults(name_, errors);
  const std::string where = "state '" + info.name + "'";
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return faults.Add(where, "\"subMachine\" must be the name of a template below FSMs/");
  info.subMachineName = value.get<std::string>();
  const std::string resource = "FSMs/" + info.subMachineName;
  // Only the templates around this one are in the chain, not those already completed, so two
  // states may use the same child; it is then read once for each.
  if (std::find(chain.begin(), chain.end(), resource) != chain.end())
    return faults.Add(where, "the sub-machine '" + info.subMachineName + "' contains itself");
  // The chain holds this template and those around it; the child would sit one level below.
  if (static_cast<int>(chain.size()) > kMaxSubMachineDepth)
    return faults.Add(where, "sub-machines nest deeper than " + std::to_string(kMaxSubMachineDepth) + " levels");
  // The chain holds one to four names here. A root (1 name) may load a child, and so on down to a
  // level-3 template (4 names) loading level 4; a level-4 template has 5 names in its chain and is
  // refused a child.
  const auto document = Resources::LoadJson(resource);
  if (!document) return faults.Add(where, "the sub-machine '" + info.subMachineName + "' is not a resource");
  // Pushed only for the time the child is being read. Without the matching pop, a sibling state
  // using the same child would be reported as a cycle.
  chain.push_back(resource);
  info.subMachine = Parse(*document, resource, errors, chain);
  chain.pop_back();
  // The child's own faults are already in `errors` under its resource name; this line adds which
  // state of the parent asked for it.
  if (!info.subMachine) faults.Add(where, "the sub-machine '" + info.subMachineName + "' is refused");
}

std::shared_ptr<MachineTemplate> MachineTemplate::Parse(const Json& document, const std::string& name,
                                                        std::vector<std::string>& errors,
                                                        std::vector<std::string>& chain) {
  Faults faults(name, errors);
  // The vector may already hold lines from the caller or from an enclosing template, so only
  // growth beyond this count refuses the document.
  const std::size_t before = faults.Count();
  if (!document.is_object()) {
    faults.Add("", "expected a JSON object");
    return nullptr;
  }
  CheckMembers(document, {"format", "variables", "events", "start", "states", "globalTransitions"}, "", faults);
  const auto format = document.find("format");
  // A wrong format ends the reading at once, since the rest of the document could not be judged by
  // these rules.
  if (format == document.end() || *format != kFormat) {
    faults.Add("", "expected \"format\": \"" + std::string(kFormat) + "\"");
    return nullptr;
  }

  auto result = std::shared_ptr<MachineTemplate>(new MachineTemplate());
  result->name_ = name;

  if (const auto variables = document.find("variables"); variables != document.end())
    ReadVariables(*variables, name, result->variables_, errors);

  // Events are read before the states, because actions and transitions are checked against this
  // list.
  if (const auto events = document.find("events"); events != document.end()) {
    if (!events->is_array()) {
      faults.Add("", "\"events\" must be an array of names");
    } else {
      for (const auto& event : *events) {
        if (!event.is_string() || event.get_ref<const std::string&>().empty()) {
          // A repeated name, or "FINISHED" listed explicitly, passes without a fault and is not
          // stored, so events_ holds no duplicates.
          faults.Add("", "an event name must be a non-empty string");
        } else if (!IsDeclared(result->events_, event.get_ref<const std::string&>())) {
          result->events_.push_back(event.get<std::string>());
        }
      }
    }
  }

  const auto states = document.find("states");
  if (states == document.end() || !states->is_array() || states->empty()) {
    faults.Add("", "expected a non-empty array of \"states\"");
    return nullptr;
  }
  // Names first, so that transitions may point forward.
  for (std::size_t i = 0; i < states->size(); ++i) {
    const Json& state = (*states)[i];
    StateInfo info;
    const auto stateName = state.is_object() ? state.find("name") : state.end();
    if (!state.is_object() || stateName == state.end() || !stateName->is_string() ||
        stateName->get_ref<const std::string&>().empty()) {
      faults.Add("state " + std::to_string(i), "expected an object with a non-empty \"name\"");
    } else if (result->FindState(stateName->get_ref<const std::string&>()) >= 0) {
      faults.Add("state '" + stateName->get<std::string>() + "'", "a second state of that name");
    } else {
      info.name = stateName->get<std::string>();
    }
    // Pushed even when the name was faulty, so that states_[i] matches entry i of the document.
    result->states_.push_back(std::move(info));
  }
  // Stops on any fault so far, including those in variables and events. Going on with a missing
  // state name would report transitions to it as unknown, although the name is the real mistake.
  if (faults.Count() != before) return nullptr;

  // Shared by the states and the global transitions; `where` only labels the fault lines. A
  // malformed entry is skipped, and the rest of the list is still checked.
  auto readTransitions = [&](const Json& list, const std::string& where, std::vector<Transition>& out) {
    if (!list.is_array()) return faults.Add(where, "transitions must be an array");
    for (const auto& t : list) {
      const auto on = t.is_object() ? t.find("on") : t.end();
      const auto to = t.is_object() ? t.find("to") : t.end();
      if (!t.is_object() || on == t.end() || !on->is_string() || to == t.end() || !to->is_string()) {
        faults.Add(where, "a transition needs an \"on\" event and a \"to\" state");
        continue;
      }
      CheckMembers(t, {"on", "to"}, where, faults);
      const std::string& event = on->get_ref<const std::string&>();
      const int target = result->FindState(to->get_ref<const std::string&>());
      if (!IsDeclared(result->events_, event)) faults.Add(where, "the event '" + event + "' is not declared");
      if (target < 0) faults.Add(where, "a transition to the unknown state '" + to->get<std::string>() + "'");
      // Stored even when the target is -1 or the event undeclared. That is harmless because the
      // fault just added makes Parse return null, so a finished template has only valid targets.
      out.push_back({event, target});
    }
  };

  for (std::size_t i = 0; i < states->size(); ++i) {
    const Json& state = (*states)[i];
    // The reference stays valid because states_ no longer grows; a child template is parsed into
    // an object of its own.
    StateInfo& info = result->states_[i];
    const std::string where = "state '" + info.name + "'";
    CheckMembers(state, {"name", "final", "actions", "transitions", "subMachine"}, where, faults);
    if (const auto sub = state.find("subMachine"); sub != state.end()) result->ReadSubMachine(*sub, info, errors, chain);
    if (const auto final = state.find("final"); final != state.end()) {
      if (final->is_boolean()) {
        info.final = final->get<bool>();
      } else {
        faults.Add(where, "\"final\" must be true or false");
      }
    }
    if (const auto actions = state.find("actions"); actions != state.end()) {
      if (!actions->is_array()) {
        faults.Add(where, "\"actions\" must be an array");
      } else {
        for (std::size_t a = 0; a < actions->size(); ++a) {
          const Json& spec = (*actions)[a];
          const auto type = spec.is_object() ? spec.find("type") : spec.end();
          if (!spec.is_object() || type == spec.end() || !type->is_string()) {
            faults.Add(where, "action " + std::to_string(a) + " needs a \"type\"");
            continue;
          }
          const std::string& typeName = type->get_ref<const std::string&>();
          const std::string actionWhere = where + ", action " + std::to_string(a) + " (" + typeName + ")";
          CheckMembers(spec, {"type", "params"}, actionWhere, faults);
          auto action = ActionRegistry::Create(typeName);
          if (!action) {
            faults.Add(where, "unknown action type '" + typeName + "'");
            continue;
          }
          const auto params = spec.find("params");
          // Missing parameters become an empty object, so the action goes through the same reading
          // and its spec holds an object for the machines to read from.
          const Json given = params == spec.end() ? Json::object() : *params;
          // The result can be ignored, since the faults go into the same vector that is counted at
          // the end.
          ReadParams(*action, given, "[StateMachine] " + name + ", " + actionWhere, errors);
          std::vector<std::string> named;
          // Has to follow ReadParams, because the events an action reports are those its
          // parameters name.
          action->CollectEvents(named);
          for (const auto& event : named)
            if (!IsDeclared(result->events_, event))
              faults.Add(actionWhere, "the event '" + event + "' is not declared");
          // Create has already set the type name. The machine pointer stays null, which marks this
          // as the template's own copy.
          action->stateName_ = info.name;
          // The spec and the action are pushed together, after every check that skips an entry, so
          // the same index in both lists means the same action.
          info.specs.push_back({typeName, given});
          info.actions.push_back(std::move(action));
        }
      }
    }
    if (const auto transitions = state.find("transitions"); transitions != state.end())
      readTransitions(*transitions, where, info.transitions);
  }
  if (const auto global = document.find("globalTransitions"); global != document.end())
    readTransitions(*global, "global transitions", result->globalTransitions_);

  const auto start = document.find("start");
  if (start == document.end() || !start->is_string()) {
    // The assignment inside the condition stores the index as it tests it; -1 remains only in a
    // template that is about to be refused.
    faults.Add("", "expected the name of the \"start\" state");
  } else if ((result->start_ = result->FindState(start->get_ref<const std::string&>())) < 0) {
    faults.Add("", "the start state '" + start->get<std::string>() + "' is not a state");
  }
  // Catches faults from parameters and child templates as well, since they share this vector.
  if (faults.Count() != before) return nullptr;
  return result;
}

// Each document gets its own list of errors, so a refused file does not affect the ones after it.
// Lines are logged once its parsing ends, which keeps the faults of one file together.
std::vector<std::shared_ptr<MachineTemplate>> MachineTemplate::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<MachineTemplate>> templates;
  for (const auto& document : Resources::LoadAllJson(folder)) {
    std::vector<std::string> errors;
    if (auto parsed = Parse(document.value, document.name, errors)) templates.push_back(std::move(parsed));
    for (const auto& line : errors) Log::Error(line);
  }
  return templates;
}

// The pointer leads into the template's own list and is valid only as long as the template is.
const Variable* MachineTemplate::FindVariable(std::string_view name) const {
  for (const auto& v : variables_)
    if (v.name == name) return &v;
  return nullptr;
}

// A variable of another type gives the same empty result as a null text, so callers that must tell
// them apart need FindVariable.
std::optional<std::string> MachineTemplate::GetString(std::string_view name) const {
  const Variable* v = FindVariable(name);
  return v && v->type == VariableType::String ? v->text : std::nullopt;
}

std::optional<int> MachineTemplate::GetEnum(std::string_view name) const {
  const Variable* v = FindVariable(name);
  if (!v || v->type != VariableType::Enum) return std::nullopt;
  return v->enumValue;
}

// Parse also calls this while states_ is still being filled, which is how a second state of the
// same name is noticed.
int MachineTemplate::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::fsm
