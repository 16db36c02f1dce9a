#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator_state_behaviour.h"
#include "engine/object.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  // The start value, read by the parameter's type (a trigger starts unset whatever it holds).
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If / IfNot test a bool or a trigger; Greater / Less a float or an int; Equals / NotEqual an int.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.f;
};

struct AnimatorStateData {
  std::string name;
  std::string tag;
  // Seconds at speed 1; a state without motion plays for one second.
  float length = 1.f;
  bool loop = false;
  float speed = 1.f;
  // A float parameter that multiplies the speed; empty for none.
  std::string speedParameter;
  // The state's root motion: a velocity in the node's own frame (units per second), multiplied by the float
  // parameter `rootSpeedParameter` when one is named, and a turn about the world up in degrees per second.
  glm::vec3 rootSpeed{0.f};
  std::string rootSpeedParameter;
  float angularSpeed = 0.f;
  std::vector<AnimatorStateBehaviourFactory> behaviours;
  // The events of the state's clip, at seconds 0 to `length` (any order).
  std::vector<AnimationEvent> events;
};

// A transition from the state `from` (empty: from any state) to `to`. Where the layer has sub-state machines,
// `to` may name a machine (it is entered, see AnimatorStateMachineData) and a state inside a machine may go to
// kExitName, which leaves the machine: the layer's transitions whose `from` names that machine are then
// tested in data order (conditions only) and the first that holds is taken; when none holds the layer's
// default state is entered. It fires when all conditions hold
// and, with an exit time, once the source's normalized time has reached `exitTime` (for a looping source
// with an exit time below 1: when that point of a loop is passed). Triggers it tests are consumed.
struct AnimatorTransitionData {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  // Seconds (scaled by the animator's speed) during which the layer reports both states.
  float duration = 0.f;
  // Normalized time at which the target starts.
  float offset = 0.f;
  // Only for transitions from any state: whether it may restart the state the layer is in.
  bool canTransitionToSelf = false;
};

inline constexpr const char* kExitName = "exit";

// Taken on entering a machine when all its conditions hold (triggers it tests are consumed).
struct AnimatorEntryTransitionData {
  std::string to;
  std::vector<AnimatorCondition> conditions;
};

// A named group of states inside a layer. A transition to the machine goes to the target of the first entry
// transition whose conditions hold, else to the machine's default state. Its behaviours hear
// OnStateMachineEnter / OnStateMachineExit. Its states' names share the layer's namespace; their full path
// is "<layer>.<machine>.<state>".
struct AnimatorStateMachineData {
  std::string name;
  // Empty: the machine's first state.
  std::string defaultState;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorEntryTransitionData> entryTransitions;
  std::vector<AnimatorStateBehaviourFactory> behaviours;
};

struct AnimatorLayerData {
  std::string name;
  // Empty: the first state. May name a machine (its default state).
  std::string defaultState;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorStateMachineData> stateMachines;
  std::vector<AnimatorTransitionData> transitions;
};

struct AnimatorControllerData {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerData> layers;
};

// The state machines an animator runs, compiled once from their data and shared by every animator that
// uses them; an asset (Assets::Load<AnimatorController>(path) reads the JSON form, see FromJson). Faults in
// the data are logged as errors naming the controller and left out (a transition to a missing state, a
// condition on a missing parameter or of the wrong kind, a duplicate state or parameter name, an event
// without a function name or outside its clip); a state length that is not positive becomes 1 with a warning.
// Faults of the sub-state machines refuse the whole controller (the constructor throws std::invalid_argument,
// FromJson logs it and gives null): a machine name that is taken, a machine without states, a default state or
// entry target that is not in its machine, a transition to "exit" from a state outside every machine, or from
// a machine to "exit".
//
// JSON form: {"parameters": [{"name", "type": Float|Int|Bool|Trigger, "default"}],
//             "layers": [{"name", "defaultState", "states": [{"name", "tag", "length", "loop", "speed",
//                           "speedParameter", "rootSpeed": [x, y, z], "rootSpeedParameter", "angularSpeed",
//                           "behaviours": [{"type", fields...}], "events": [{"time", "function",
//                           "stringParameter", "floatParameter", "intParameter"}]}],
//                         "transitions": [{"from" (absent: any state), "to", "conditions": [{"parameter",
//                           "mode": If|IfNot|Greater|Less|Equals|NotEqual, "threshold"}], "hasExitTime",
//                           "exitTime", "duration", "offset", "canTransitionToSelf"}],
//                         "stateMachines": [{"name", "defaultState", "states": [as above],
//                           "entryTransitions": [{"to", "conditions"}], "behaviours": [as above]}]}]}
class AnimatorController final : public Object {
 public:
  struct State {
    std::string name;
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    std::int32_t tagHash = 0;
    float length = 1.f;
    bool loop = false;
    float speed = 1.f;
    // Index into the parameters, -1 for none.
    int speedParameter = -1;
    glm::vec3 rootSpeed{0.f};
    // Index into the parameters, -1 for none.
    int rootSpeedParameter = -1;
    float angularSpeed = 0.f;
    std::vector<AnimatorStateBehaviourFactory> behaviours;
    // By time; events of one time keep their data order.
    std::vector<AnimationEvent> events;
    // Indexes into the layer's transitions, in data order.
    std::vector<int> transitions;
    // Index into the layer's machines, -1 for a state directly in the layer.
    int machine = -1;
  };
  struct Condition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
  };
  struct EntryTransition {
    int to = -1;
    std::vector<Condition> conditions;
  };
  struct StateMachine {
    std::string name;
    std::int32_t fullPathHash = 0;
    int defaultState = -1;
    std::vector<EntryTransition> entries;
    std::vector<AnimatorStateBehaviourFactory> behaviours;
    // Indexes into the layer's transitions whose source is this machine, tested when an inner state exits.
    std::vector<int> exits;
  };
  struct Transition {
    // The target state; -1 when the target is a machine or the exit.
    int to = -1;
    int toMachine = -1;
    bool toExit = false;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;
    float offset = 0.f;
    bool canTransitionToSelf = false;
  };
  struct Layer {
    std::string name;
    // -1 for a layer without states.
    int defaultState = -1;
    std::vector<State> states;
    std::vector<StateMachine> machines;
    std::vector<Transition> transitions;
    // Indexes into transitions; they are tested before the current state's own.
    std::vector<int> anyStateTransitions;
  };

  explicit AnimatorController(AnimatorControllerData data, std::string name = "");

  // Reads the JSON form; null, with an error line, when it is malformed. Behaviours are made by the kinds
  // registered in AnimatorStateBehaviourTypes; an unknown kind is reported and left out.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string name);
  // Through Assets: the same path gives the same controller while anyone holds it.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);
  // The JSON form from a packaged resource, read anew (Assets calls this); null, with an error line, when it
  // is missing or malformed.
  static std::shared_ptr<AnimatorController> LoadAsset(std::string_view path);

  const std::string& GetName() const { return name_; }
  const std::vector<AnimatorParameter>& GetParameters() const { return parameters_; }
  const std::vector<std::int32_t>& GetParameterHashes() const { return parameterHashes_; }
  const std::vector<Layer>& GetLayers() const { return layers_; }

  // -1 when there is none.
  int FindParameter(std::int32_t nameHash) const;
  // By full-path or short-name hash; -1 when the layer has no such state (or there is no such layer).
  int FindState(int layer, std::int32_t stateHash) const;

 private:
  void Compile(AnimatorControllerData data);
  void CompileLayer(AnimatorLayerData& data);
  void CompileStates(const std::string& prefix, std::vector<AnimatorStateData>& states, int machine, Layer& layer);
  void CompileMachines(AnimatorLayerData& data, Layer& layer);
  void CompileEvents(const std::string& fullPath, std::vector<AnimationEvent>& events, State& state);
  bool CompileTransition(const AnimatorLayerData& data, const AnimatorTransitionData& t, Layer& layer);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<std::int32_t> parameterHashes_;
  std::vector<Layer> layers_;
};

}  // namespace engine
