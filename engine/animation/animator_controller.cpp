/*
 * Turns a description of animation layers, given as JSON or as plain data, into tables in which
 * names have become vector indexes. The work has two stages: the Read functions copy the JSON into
 * data structs and throw when its shape is wrong, then the constructor's Compile resolves names by
 * their hashes. Parameters come first, then each layer's direct states, its machines and last its
 * transitions, because later steps look names up in what earlier ones stored. Compiling only
 * appends to these vectors, so an index once handed out keeps its meaning. Small faults are logged
 * and skipped, while a thrown exception ends the whole build.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/animation/string_hash.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

bool IsBoolLike(AnimatorParameterType t) {
  return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

// Shared by transition and entry conditions, so both accept the same pairs. For example, Greater
// on an Int passes, while Equals on a Float or Less on a Bool does not.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot: return IsBoolLike(type);
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new mode is not handled.
  return false;
}

// The match is exact and case-sensitive: "float" throws, and through FromJson that costs the whole
// controller, not just the one parameter.
AnimatorParameterType ParameterTypeFromName(const std::string& name) {
  if (name == "Float") return AnimatorParameterType::Float;
  if (name == "Int") return AnimatorParameterType::Int;
  if (name == "Bool") return AnimatorParameterType::Bool;
  if (name == "Trigger") return AnimatorParameterType::Trigger;
  throw std::invalid_argument("unknown parameter type \"" + name + "\"");
}

AnimatorConditionMode ModeFromName(const std::string& name) {
  if (name == "If") return AnimatorConditionMode::If;
  if (name == "IfNot") return AnimatorConditionMode::IfNot;
  if (name == "Greater") return AnimatorConditionMode::Greater;
  if (name == "Less") return AnimatorConditionMode::Less;
  if (name == "Equals") return AnimatorConditionMode::Equals;
  if (name == "NotEqual") return AnimatorConditionMode::NotEqual;
  throw std::invalid_argument("unknown condition mode \"" + name + "\"");
}

// Returns a reference either into `object` or to the shared empty array, so the result must not
// outlive `object`. An absent key counts as empty, but a key that is present with another kind of
// value, null included, throws.
const json& ArrayOrEmpty(const json& object, const char* key) {
  static const json kEmpty = json::array();
  // On a value that is not an object, find gives end(), so such a value looks like one without the
  // key. Callers that need an object have to find that out themselves.
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" must be an array");
  return *it;
}

// `name` and `ownerPath` serve the error line only. An unknown type costs just that behaviour,
// while an entry without "type" throws and ends the read.
std::vector<AnimatorStateBehaviourFactory> ReadBehaviours(const json& owner, const std::string& name,
                                                          const std::string& ownerPath) {
  std::vector<AnimatorStateBehaviourFactory> behaviours;
  for (const json& b : ArrayOrEmpty(owner, "behaviours")) {
    const std::string type = b.at("type").get<std::string>();
    const auto* maker = AnimatorStateBehaviourTypes::Find(type);
    if (!maker) {
      Log::Error("[AnimatorController] " + name + ": unknown state behaviour \"" + type + "\" on state \"" +
                 ownerPath + "\"");
      continue;
    }
    // One trial instance, so that bad fields are reported at load and not at every animator.
    (void)(*maker)(b);
    // The closure holds its own copies of the maker and the JSON fields, so the factory stays
    // usable after the parsed document is gone. Each call runs the maker again on the same fields.
    behaviours.push_back([make = *maker, fields = b] { return make(fields); });
  }
  return behaviours;
}

// "parameter" is required; a condition without a mode tests If. Whether the parameter exists and
// suits the mode is not known yet and is settled when the controller is compiled.
std::vector<AnimatorCondition> ReadConditions(const json& owner) {
  std::vector<AnimatorCondition> conditions;
  for (const json& c : ArrayOrEmpty(owner, "conditions")) {
    AnimatorCondition condition;
    condition.parameter = c.at("parameter").get<std::string>();
    condition.mode = ModeFromName(c.value("mode", std::string("If")));
    condition.threshold = c.value("threshold", 0.f);
    conditions.push_back(std::move(condition));
  }
  return conditions;
}

// Used for a layer's direct states and for a machine's states alike. `prefix` goes only into
// messages about behaviours; CompileStates builds the path that is hashed. Only "name" is
// required, and a field of the wrong JSON kind throws rather than falling back to its default.
std::vector<AnimatorStateData> ReadStates(const json& owner, const std::string& name, const std::string& prefix) {
  std::vector<AnimatorStateData> states;
  for (const json& s : ArrayOrEmpty(owner, "states")) {
    AnimatorStateData state;
    state.name = s.at("name").get<std::string>();
    state.tag = s.value("tag", std::string());
    state.length = s.value("length", 1.f);
    state.loop = s.value("loop", false);
    state.speed = s.value("speed", 1.f);
    state.speedParameter = s.value("speedParameter", std::string());
    if (auto it = s.find("rootSpeed"); it != s.end()) {
      // The size is checked first because the three elements are then read by position; an element
      // that is not a number still throws in get.
      if (!it->is_array() || it->size() != 3) throw std::invalid_argument("\"rootSpeed\" must be [x, y, z]");
      state.rootSpeed = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    state.rootSpeedParameter = s.value("rootSpeedParameter", std::string());
    state.angularSpeed = s.value("angularSpeed", 0.f);
    state.behaviours = ReadBehaviours(s, name, prefix + "." + state.name);
    for (const json& e : ArrayOrEmpty(s, "events")) {
      AnimationEvent event;
      event.time = e.value("time", 0.f);
      // The key must be present, but an empty string passes here and is dropped later by
      // CompileEvents.
      event.functionName = e.at("function").get<std::string>();
      event.stringParameter = e.value("stringParameter", std::string());
      event.floatParameter = e.value("floatParameter", 0.f);
      event.intParameter = e.value("intParameter", 0);
      state.events.push_back(std::move(event));
    }
    states.push_back(std::move(state));
  }
  return states;
}

AnimatorControllerData ReadData(const json& j, const std::string& name) {
  // Without this test a document such as [] would seem to have no parameters and no layers, and
  // would load as an empty controller instead of being refused.
  if (!j.is_object()) throw std::invalid_argument("the controller must be a JSON object");
  AnimatorControllerData data;
  for (const json& p : ArrayOrEmpty(j, "parameters")) {
    AnimatorParameter param;
    param.name = p.at("name").get<std::string>();
    param.type = ParameterTypeFromName(p.value("type", std::string("Float")));
    // The JSON kind of the value picks the fields that are set. A number fills both numeric ones,
    // so 2.7 gives defaultFloat 2.7 and defaultInt 2, and the parameter's type later decides which
    // is read.
    if (auto d = p.find("default"); d != p.end()) {
      if (d->is_boolean()) {
        param.defaultBool = d->get<bool>();
      } else if (d->is_number()) {
        param.defaultFloat = d->get<float>();
        param.defaultInt = d->get<int>();
      } else {
        throw std::invalid_argument("the default of \"" + param.name + "\" must be a number or a bool");
      }
    }
    data.parameters.push_back(std::move(param));
  }
  for (const json& l : ArrayOrEmpty(j, "layers")) {
    AnimatorLayerData layer;
    layer.name = l.at("name").get<std::string>();
    layer.defaultState = l.value("defaultState", std::string());
    layer.states = ReadStates(l, name, layer.name);
    for (const json& m : ArrayOrEmpty(l, "stateMachines")) {
      AnimatorStateMachineData machine;
      machine.name = m.at("name").get<std::string>();
      machine.defaultState = m.value("defaultState", std::string());
      // Mirrors the path CompileMachines uses: machine "Combat" in layer "Base" gives
      // "Base.Combat", and its state "Idle" is reported as "Base.Combat.Idle".
      const std::string path = layer.name + "." + machine.name;
      machine.states = ReadStates(m, name, path);
      machine.behaviours = ReadBehaviours(m, name, path);
      for (const json& e : ArrayOrEmpty(m, "entryTransitions"))
        machine.entryTransitions.push_back({e.at("to").get<std::string>(), ReadConditions(e)});
      layer.stateMachines.push_back(std::move(machine));
    }
    // Names are copied unchecked, since a transition may refer to any state or machine of the
    // layer, wherever it stands in the JSON.
    for (const json& t : ArrayOrEmpty(l, "transitions")) {
      AnimatorTransitionData transition;
      transition.from = t.value("from", std::string());
      transition.to = t.at("to").get<std::string>();
      transition.hasExitTime = t.value("hasExitTime", false);
      transition.exitTime = t.value("exitTime", 1.f);
      transition.duration = t.value("duration", 0.f);
      transition.offset = t.value("offset", 0.f);
      transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
      transition.conditions = ReadConditions(t);
      layer.transitions.push_back(std::move(transition));
    }
    data.layers.push_back(std::move(layer));
  }
  return data;
}

}  // namespace

// name_ is set before Compile runs because the log lines written there use it. An exception from
// Compile leaves the constructor, so no partly compiled controller comes to exist.
AnimatorController::AnimatorController(AnimatorControllerData data, std::string name) : name_(std::move(name)) {
  Compile(std::move(data));
}

// The try block spans reading and compiling, so a wrong JSON shape and a refused state machine
// both end as null. `name` is passed on by copy, which keeps it intact for the message in the
// handler.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string name) {
  try {
    return std::make_shared<AnimatorController>(ReadData(json, name), name);
  } catch (const std::exception& e) {
    Log::Error("[AnimatorController] " + name + " is malformed: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  return Assets::Load<AnimatorController>(path);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(std::string_view path) {
  auto json = Resources::LoadJson(path);
  if (!json) {
    // LoadJson reports malformed text itself; a missing resource is ours to report.
    if (!Resources::Exists(path))
      Log::Error("[AnimatorController] Resource \"" + std::string(path) + "\" not found");
    return nullptr;
  }
  // The path doubles as the controller's name, so later log lines point to the resource.
  return FromJson(*json, std::string(path));
}

// A linear search whose result also indexes parameters_, because the two vectors run in parallel.
// It is used during compiling too, where it sees the parameters stored so far.
int AnimatorController::FindParameter(std::int32_t nameHash) const {
  for (std::size_t i = 0; i < parameterHashes_.size(); ++i)
    if (parameterHashes_[i] == nameHash) return static_cast<int>(i);
  return -1;
}

// One argument serves both kinds of hash: the first state that matches by either its full path or
// its short name is returned. The layer index is checked at both ends, so a negative one gives -1
// as well.
int AnimatorController::FindState(int layer, std::int32_t stateHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPathHash == stateHash || states[i].shortNameHash == stateHash) return static_cast<int>(i);
  return -1;
}

void AnimatorController::Compile(AnimatorControllerData data) {
  // All parameters must be in place before the first layer is compiled, since states and
  // conditions turn parameter names into indexes at once.
  for (auto& p : data.parameters) {
    const std::int32_t hash = StringToHash(p.name);
    // The first of two equal names wins. The test compares hashes, not text, because later lookups
    // have only the hash to go by.
    if (FindParameter(hash) >= 0) {
      Log::Error("[AnimatorController] " + name_ + ": duplicate parameter \"" + p.name + "\" left out");
      continue;
    }
    // Both vectors grow together and a skipped duplicate enters neither. With "Speed", "Speed",
    // "Jump" in the data, "Jump" gets index 1 in both.
    parameterHashes_.push_back(hash);
    parameters_.push_back(std::move(p));
  }
  for (auto& layer : data.layers) CompileLayer(layer);
}

void AnimatorController::CompileLayer(AnimatorLayerData& data) {
  // The layer is built locally and joins layers_ only when complete. Direct states go in before
  // those of machines, so index 0 is the first direct state if there is one.
  Layer layer;
  layer.name = data.name;
  CompileStates(data.name, data.states, -1, layer);
  CompileMachines(data, layer);
  // A layer without states keeps defaultState at -1, which readers must check before using it as
  // an index.
  if (!layer.states.empty()) {
    layer.defaultState = 0;
    if (!data.defaultState.empty()) {
      const std::int32_t hash = StringToHash(data.defaultState);
      int found = -1;
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].shortNameHash == hash) found = static_cast<int>(i);
      // Runs after the search through the states, so a machine wins over a state of the same name,
      // as it does for transition targets. The name becomes the machine's own default state: with
      // two direct states and a first machine that names no default, the result is 2.
      for (const StateMachine& m : layer.machines)
        if (StringToHash(m.name) == hash) found = m.defaultState;
      if (found < 0)
        Log::Error("[AnimatorController] " + name_ + ": default state \"" + data.defaultState +
                   "\" is not in layer \"" + data.name + "\"; the first state is used");
      else
        layer.defaultState = found;
    }
  }
  // Must come last, as transitions may name any state or machine of the layer. CompileTransition
  // logs what it leaves out, so its result is not needed here.
  for (const auto& t : data.transitions) CompileTransition(data, t, layer);
  layers_.push_back(std::move(layer));
}

// Appends to the layer's single state list, whichever machine the states belong to; `machine` is
// -1 for direct states. It takes the behaviours and events out of the source data, which cannot be
// compiled a second time.
void AnimatorController::CompileStates(const std::string& prefix, std::vector<AnimatorStateData>& states,
                                       int machine, Layer& layer) {
  for (auto& s : states) {
    const std::string fullPath = prefix + "." + s.name;
    State state;
    state.name = s.name;
    state.machine = machine;
    state.fullPathHash = StringToHash(fullPath);
    state.shortNameHash = StringToHash(s.name);
    bool duplicate = false;
    // Compares short names across the whole layer, not full paths, because transitions name their
    // states by short name. With "Base.Idle" stored, "Base.Combat.Idle" is left out.
    for (const State& other : layer.states) duplicate = duplicate || other.shortNameHash == state.shortNameHash;
    if (duplicate) {
      Log::Error("[AnimatorController] " + name_ + ": duplicate state \"" + fullPath + "\" left out");
      continue;
    }
    state.tagHash = StringToHash(s.tag);
    state.length = s.length;
    // Written as a negated comparison so that NaN, for which every comparison is false, is caught
    // along with zero and negative lengths; isfinite adds infinity. This has to precede
    // CompileEvents, which measures event times against the corrected length.
    if (!(s.length > 0.f) || !std::isfinite(s.length)) {
      Log::Warning("[AnimatorController] " + name_ + ": state \"" + fullPath + "\" has length " +
                   std::to_string(s.length) + "; it plays for 1 second");
      state.length = 1.f;
    }
    state.loop = s.loop;
    state.speed = s.speed;
    if (!s.speedParameter.empty()) {
      state.speedParameter = FindParameter(StringToHash(s.speedParameter));
      // The index is tested for -1 before it is used, so the order of the two operands matters. A
      // parameter of another type is treated like a missing one, and the state itself is kept.
      if (state.speedParameter < 0 ||
          parameters_[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
        Log::Error("[AnimatorController] " + name_ + ": state \"" + fullPath + "\" has no float parameter \"" +
                   s.speedParameter + "\"; its speed is not multiplied");
        state.speedParameter = -1;
      }
    }
    state.rootSpeed = s.rootSpeed;
    state.angularSpeed = s.angularSpeed;
    if (!s.rootSpeedParameter.empty()) {
      state.rootSpeedParameter = FindParameter(StringToHash(s.rootSpeedParameter));
      if (state.rootSpeedParameter < 0 ||
          parameters_[static_cast<std::size_t>(state.rootSpeedParameter)].type != AnimatorParameterType::Float) {
        Log::Error("[AnimatorController] " + name_ + ": state \"" + fullPath + "\" has no float parameter \"" +
                   s.rootSpeedParameter + "\"; its root speed is not multiplied");
        // Back to -1, so that the index of a parameter with the wrong type does not stay behind; a
        // reader may take any index from 0 up as a Float parameter.
        state.rootSpeedParameter = -1;
      }
    }
    state.behaviours = std::move(s.behaviours);
    CompileEvents(fullPath, s.events, state);
    layer.states.push_back(std::move(state));
  }
}

// Unlike the other Compile steps, this one throws on its own faults, which refuses the whole
// controller. Duplicate states inside a machine are still only logged, by CompileStates.
void AnimatorController::CompileMachines(AnimatorLayerData& data, Layer& layer) {
  auto refuse = [&](const std::string& why) {
    throw std::invalid_argument("layer \"" + data.name + "\": " + why);
  };
  for (auto& m : data.stateMachines) {
    const std::int32_t hash = StringToHash(m.name);
    // "exit" is reserved because CompileTransition reads it as leaving a machine. The name must
    // also differ from the direct states and from the machines and inner states compiled so far.
    bool taken = m.name == kExitName;
    for (const State& s : layer.states) taken = taken || s.shortNameHash == hash;
    for (const StateMachine& other : layer.machines) taken = taken || StringToHash(other.name) == hash;
    if (taken) refuse("the state machine name \"" + m.name + "\" is taken");
    if (m.states.empty()) refuse("the state machine \"" + m.name + "\" has no states");
    // Taken before the machine is appended, because its states must record it first. It is the
    // position the push_back at the end of this round fills.
    const int index = static_cast<int>(layer.machines.size());
    const std::size_t first = layer.states.size();
    CompileStates(data.name + "." + m.name, m.states, index, layer);
    // Looks only from `first` on, which at this moment covers just this machine's states. With two
    // direct states and three states in the first machine, it searches indexes 2 to 4, so a direct
    // state's name is refused as an entry target or default.
    auto inner = [&](const std::string& stateName) {
      const std::int32_t h = StringToHash(stateName);
      for (std::size_t i = first; i < layer.states.size(); ++i)
        if (layer.states[i].shortNameHash == h) return static_cast<int>(i);
      refuse("no state \"" + stateName + "\" in the state machine \"" + m.name + "\"");
      // Not reached, as refuse throws; it gives the lambda a return on every path.
      return -1;
    };
    StateMachine machine;
    machine.name = m.name;
    machine.fullPathHash = StringToHash(data.name + "." + m.name);
    machine.defaultState = m.defaultState.empty() ? static_cast<int>(first) : inner(m.defaultState);
    for (const auto& e : m.entryTransitions) {
      EntryTransition entry;
      entry.to = inner(e.to);
      for (const auto& c : e.conditions) {
        // The same lookup and type test as for transitions, but a misfit here refuses the
        // controller instead of dropping one entry.
        const int p = FindParameter(StringToHash(c.parameter));
        if (p < 0 || !ModeFits(c.mode, parameters_[static_cast<std::size_t>(p)].type))
          refuse("the entry condition on \"" + c.parameter + "\" of \"" + m.name + "\" has no fitting parameter");
        entry.conditions.push_back({p, c.mode, c.threshold});
      }
      machine.entries.push_back(std::move(entry));
    }
    machine.behaviours = std::move(m.behaviours);
    layer.machines.push_back(std::move(machine));
  }
}

// Needs state.length to be final. A faulty event is logged and dropped while the state and its
// other events stay.
void AnimatorController::CompileEvents(const std::string& fullPath, std::vector<AnimationEvent>& events,
                                       State& state) {
  for (auto& e : events) {
    const std::string label = "event \"" + e.functionName + "\" at " + std::to_string(e.time) + " s of state \"" +
                              fullPath + "\" left out: ";
    if (e.functionName.empty()) {
      Log::Error("[AnimatorController] " + name_ + ": " + label + "it names no function");
      continue;
    }
    // Both ends are allowed: in a state of length 2, events at 0 and 2 are kept and one at 2.1 is
    // dropped. NaN needs the isfinite test, since it would pass both comparisons.
    if (!std::isfinite(e.time) || e.time < 0.f || e.time > state.length) {
      Log::Error("[AnimatorController] " + name_ + ": " + label + "the clip is " + std::to_string(state.length) +
                 " s long");
      continue;
    }
    state.events.push_back(std::move(e));
  }
  // Stable, so events at equal times keep their data order: A at 0.5, B at 0.2 and C at 0.5 become
  // B, A, C.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Stores the transition once in the layer's list and files its index under its source. Each false
// return comes before the first change to the layer, so a transition that is left out leaves no
// trace.
bool AnimatorController::CompileTransition(const AnimatorLayerData& data, const AnimatorTransitionData& t,
                                           Layer& layer) {
  const std::string label = "transition " + (t.from.empty() ? std::string("(any state)") : t.from) + " -> " +
                            t.to + " of layer \"" + data.name + "\"";
  auto fail = [&](const std::string& why) {
    Log::Error("[AnimatorController] " + name_ + ": " + label + " left out: " + why);
    return false;
  };
  auto findState = [&](const std::string& stateName) {
    const std::int32_t hash = StringToHash(stateName);
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
  };
  auto findMachine = [&](const std::string& machineName) {
    for (std::size_t i = 0; i < layer.machines.size(); ++i)
      if (layer.machines[i].name == machineName) return static_cast<int>(i);
    return -1;
  };
  Transition out;
  // The source is one of three: a machine (fromMachine set), a state (from set), or any state
  // (both -1, with an empty name). A name that matches neither a machine nor a state is rejected
  // just below.
  const int fromMachine = t.from.empty() ? -1 : findMachine(t.from);
  const int from = t.from.empty() || fromMachine >= 0 ? -1 : findState(t.from);
  if (!t.from.empty() && from < 0 && fromMachine < 0) return fail("no state \"" + t.from + "\"");
  if (t.to == kExitName) {
    // An empty source and a machine as source both have `from` at -1, so this one test refuses
    // them together with states that lie directly in the layer.
    if (from < 0 || layer.states[static_cast<std::size_t>(from)].machine < 0)
      throw std::invalid_argument(label + ": only a state inside a state machine may go to \"exit\"");
    out.toExit = true;
  } else {
    // Machines are tried first and a state only when none matches, so at most one of toMachine and
    // to is set. A machine is stored as such and not as its default state, because its entry
    // transitions are chosen on entering.
    out.toMachine = findMachine(t.to);
    if (out.toMachine < 0) out.to = findState(t.to);
    if (out.to < 0 && out.toMachine < 0) return fail("no state \"" + t.to + "\"");
  }
  // A machine's exit may be unconditional: it is only tested when an inner state leaves.
  if (fromMachine < 0 && t.conditions.empty() && !t.hasExitTime)
    return fail("it has neither conditions nor an exit time");
  // One bad condition drops the whole transition; leaving out only the condition would let it fire
  // more readily than the data says.
  for (const auto& c : t.conditions) {
    const int p = FindParameter(StringToHash(c.parameter));
    if (p < 0) return fail("no parameter \"" + c.parameter + "\"");
    if (!ModeFits(c.mode, parameters_[static_cast<std::size_t>(p)].type))
      return fail("the condition on \"" + c.parameter + "\" does not fit its type");
    out.conditions.push_back({p, c.mode, c.threshold});
  }
  out.hasExitTime = t.hasExitTime;
  out.exitTime = t.exitTime;
  // A negative, NaN or infinite duration becomes 0, so the stored value is finite and not
  // negative.
  out.duration = std::isfinite(t.duration) && t.duration > 0.f ? t.duration : 0.f;
  out.offset = t.offset;
  out.canTransitionToSelf = t.canTransitionToSelf;
  // The index is the size before the append: with three transitions stored, the new one is 3.
  const int index = static_cast<int>(layer.transitions.size());
  layer.transitions.push_back(std::move(out));
  // The machine has to be tested first: its `from` is -1 too, so otherwise its exits would be
  // filed as transitions from any state. Each list receives its indexes in data order, which
  // readers rely on for priority.
  if (fromMachine >= 0)
    layer.machines[static_cast<std::size_t>(fromMachine)].exits.push_back(index);
  else if (from < 0)
    layer.anyStateTransitions.push_back(index);
  else
    layer.states[static_cast<std::size_t>(from)].transitions.push_back(index);
  return true;
}

}  // namespace engine
