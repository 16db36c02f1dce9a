#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/animator_state_info.h"

namespace engine {

class Animator;

// A script attached to a state of an animator controller. Every animator that uses the controller gets
// its own instances. The animator calls them in the animation phase of the frame in which the state was
// entered (it became the next state of a transition, or the current one by a jump) or exited (a
// transition away from it ended, or a jump left it). An exception escaping one is logged and the frame
// goes on. A behaviour attached to a sub-state machine hears the machine being entered and left instead
// (machinePathHash: StringToHash of "<layer>.<machine>"): its enter comes before the inner state's
// OnStateEnter, its exit after the inner state's OnStateExit.
class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*machinePathHash*/) {}
  virtual void OnStateMachineExit(Animator& /*animator*/, int /*machinePathHash*/) {}
};

// Makes one instance of a behaviour for one animator.
using AnimatorStateBehaviourFactory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;

// The behaviour kinds that controller files may name, by type name: registered once, before the first file
// that names them is read (like component types). A kind is made from the JSON object that names it (its
// other members are the behaviour's fields). Main thread only.
class AnimatorStateBehaviourTypes {
 public:
  using Maker = std::function<std::unique_ptr<AnimatorStateBehaviour>(const nlohmann::json& fields)>;

  AnimatorStateBehaviourTypes() = delete;

  // Registering a name again replaces its maker.
  static void Register(std::string typeName, Maker maker);
  // Null when the type is not registered.
  static const Maker* Find(std::string_view typeName);
};

}  // namespace engine
