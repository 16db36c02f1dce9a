#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_behaviour.h"
#include "engine/animation/animator_state_info.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/time.h"

namespace engine {

class Animator;

// A component on an animator's own node that takes the frame's root motion itself: the animator calls it
// instead of moving the node.
class IAnimatorMoveReceiver {
 public:
  virtual ~IAnimatorMoveReceiver() = default;
  virtual void OnAnimatorMove(Animator& animator) = 0;
};

// Plays the state machines of an animator controller. Each layer has a current state and, during a
// transition, a next state; their normalized times grow by frame time x animator speed x state speed x
// speed multiplier / length, past 1 and on (see AnimatorStateInfo). The animator advances in the frame's
// animation phase while it is active and enabled; a disabled animator keeps its state and time.
//
// Per layer and frame: without a transition, the current state advances, then the transitions from any
// state and then the current state's own are tested in data order and the first that qualifies starts:
// the target becomes the next state at the transition's offset (its behaviours' OnStateEnter). During a
// transition both states advance; when its duration has passed the target becomes current (the source's
// OnStateExit). A transition of zero duration completes where it starts. Transitions are not interrupted.
//
// Play jumps at once, with no transition: the state information reflects the jump immediately and the
// behaviours of the states left and entered run in the next animation phase.
//
// Root motion: after each step (and its behaviour calls) the first layer's states give the frame's motion,
// their root speeds and turns blended by the transition's progress. The root position is the node's world
// position plus the velocity, turned by the node's rotation, times the frame time; the root rotation is the
// node's rotation turned about the world up. An enabled component of the animator's own node implementing
// IAnimatorMoveReceiver is then called with the animator; otherwise, with applyRootMotion, the node takes the
// root position and rotation.
//
// Clip events (AnimationEvent, at seconds of a state's clip): an event fires when its state's play passes its
// time during a step, from the time before the step (excluded) to the time after it (included), going back
// for a negative speed; the first step after a state is entered includes the time it started at, so an event
// at 0 fires on entering at 0 (by a transition: in the step that starts it). A looping state fires its events
// again in every loop a step passes, in order, also several loops in one step; a state that does not loop
// fires each at most once per entry. Both states of a transition fire theirs. A state left before a time is
// reached (a jump, a transition's end) does not fire the rest. Events are delivered with the behaviour calls,
// in the order they came about, to the node's IAnimationEventReceiver components.
//
// File fields: "controller" (a controller resource, taken when the animator is created, unless code set one
// first), "speed", "applyRootMotion", "resetOnEnable" (re-enabled after being disabled, the animator starts
// over as SetController does; off by default, when it keeps its state). A controller set in code has no
// path, so copies of the node do not carry it.
class Animator : public Behaviour {
 public:
  // Play's "keep going" time: a state that is already current continues, another one starts at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // Starts every layer in its default state at time 0 and resets the parameters to their defaults.
  // Null clears the animator (no layers).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }

  int GetLayerCount() const { return static_cast<int>(layers_.size()); }
  // Empty for a bad index.
  const std::string& GetLayerName(int layer) const;
  // -1 when there is no such layer.
  int GetLayerIndex(std::string_view name) const;

  // All zero for a bad layer (or for the next state outside a transition).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // By full-path or short-name hash.
  bool HasState(int layer, std::int32_t stateHash) const;

  // Jumps to the state (full-path or short-name hash) on `layer` (-1: the first layer that has it) at
  // `normalizedTime`; a running transition is dropped. Playing the current state at a given time restarts
  // it (its behaviours see an exit and an enter). An unknown state or layer is reported and nothing changes.
  void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  // Parameters by name or by StringToHash of the name. A parameter that does not exist, or is of another
  // type, is reported once per animator and reads as 0 / false.
  void SetFloat(std::int32_t id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(std::int32_t id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(std::int32_t id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(std::int32_t id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetBool(std::int32_t id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(std::int32_t id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(std::int32_t id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::int32_t id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool HasParameter(std::int32_t id) const;

  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool GetApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  bool GetResetOnEnable() const { return resetOnEnable_; }
  void SetResetOnEnable(bool reset) { resetOnEnable_ = reset; }

  // The last step's root motion (see the class comment), in world space.
  const glm::vec3& GetRootPosition() const { return rootPosition_; }
  const glm::quat& GetRootRotation() const { return rootRotation_; }
  const glm::vec3& GetDeltaPosition() const { return deltaPosition_; }
  const glm::vec3& GetVelocity() const { return velocity_; }

  // One animation step of `deltaTime` seconds of game time, then the behaviour calls that are due. The
  // animation phase calls it, for the active and enabled animators in the order they became so; it does not
  // look at the enabled switch.
  void Advance(float deltaTime);
  static constexpr const char* kModuleName = "Animators";
  static float FrameDelta(const Time& time) { return time.deltaTime; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DeclareFields(FieldSink& f) override;

 private:
  struct LayerState {
    int current = -1;
    float currentTime = 0.f;
    int next = -1;
    float nextTime = 0.f;
    float transitionElapsed = 0.f;
    float transitionDuration = 0.f;
    // Not stepped since it was entered: its next step also fires the events at its start time.
    bool currentFresh = false;
    bool nextFresh = false;
    // The machine the running transition leaves when it ends, -1 for none.
    int leavingMachine = -1;
  };
  struct ParameterValue {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  // A behaviour's enter or exit, or (with `event` set) a clip event.
  struct BehaviourCall {
    std::shared_ptr<AnimatorStateBehaviour> behaviour;
    AnimatorStateInfo info;
    int layer = 0;
    bool enter = false;
    // Into the controller, which the run of the calls keeps alive.
    const AnimationEvent* event = nullptr;
    // Set for a sub-state machine's enter or exit.
    bool machine = false;
    std::int32_t machinePathHash = 0;
  };

  const AnimatorController::State& StateAt(int layer, int state) const;
  AnimatorStateInfo Info(int layer, int state, float normalizedTime) const;
  float StepOf(int layer, int state, float scaledDelta) const;
  int FindTransition(int layer, float previousTime, float time) const;
  bool ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const;
  void ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions);
  // The state the transition leads to, through a machine's entries or out of the current state's machine by
  // its exits; `viaMachine` tells whether a machine was entered or left on the way.
  int ResolveTarget(int layer, const AnimatorController::Transition& t, bool& viaMachine);
  int EnterMachine(int layer, int machine);
  void BeginTransition(int layer, int transition);
  void FinishTransition(int layer);
  void QueueBehaviours(int layer, int state, float normalizedTime, bool enter);
  void QueueMachineBehaviours(int layer, int machine, bool enter);
  // The state's events passed going from `from` to `to` (normalized times), `from` itself when `fresh`.
  void QueueEvents(int layer, int state, float from, float to, bool fresh);
  void RunBehaviourCalls();
  void SendEvent(const AnimationEvent& event);
  // The first layer's blended velocity (node frame) and turn rate (degrees per second).
  void RootMotionRates(glm::vec3& velocity, float& angular) const;
  void ApplyRootMotion(float deltaTime);
  // The parameter's index when it exists with one of the given types; reports a miss once.
  int Parameter(std::int32_t id, AnimatorParameterType a, AnimatorParameterType b) const;
  std::string Describe() const;

  AssetRef<AnimatorController> controllerAsset_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> parameters_;
  // [layer][state] -> this animator's behaviour instances.
  std::vector<std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>>> behaviours_;
  // [layer][machine] -> this animator's instances of the machines' behaviours.
  std::vector<std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>>> machineBehaviours_;
  std::vector<BehaviourCall> pendingCalls_;
  mutable std::vector<std::int32_t> reportedParameters_;
  std::vector<std::string> reportedEvents_;
  float speed_ = 1.f;
  bool applyRootMotion_ = false;
  bool resetOnEnable_ = false;
  bool wasDisabled_ = false;
  glm::vec3 rootPosition_{0.f};
  glm::quat rootRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 deltaPosition_{0.f};
  glm::vec3 velocity_{0.f};
};

}  // namespace engine
