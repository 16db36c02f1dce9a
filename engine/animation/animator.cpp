/*
 * Steps a controller's layers through time and records what happens on the way, then delivers it.
 * Advance moves each layer's state times, picks or finishes transitions, and queues state enters
 * and exits, machine enters and exits and clip events in pendingCalls_. RunBehaviourCalls drains
 * that queue once the layers are done, and root motion is worked out last. Play and SetController
 * change the layer data at once but only queue their hooks, so user code never runs in the middle
 * of a layer's step. Parameters are stored by the controller's parameter index, and conditions,
 * speeds and root motion read them directly.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/engine_module.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "engine/type_name.h"
#include "engine/vector_math.h"

namespace engine {
namespace {

// GetLayerName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;
constexpr float kMaxEventLoops = 1024.f;

// Whether a looping state's time passed `exitTime` (a point within a loop, below 1) in any loop between
// the two times; a state that does not loop, or a later exit time, only needs to have reached it.
bool ExitTimeReached(bool loop, float exitTime, float previousTime, float time) {
  // The first exit point strictly after previousTime is computed and compared with time. With
  // exitTime 0.75, a step from 1.6 to 1.8 gives floor(0.85) + 1 + 0.75 = 1.75, which is reached. A
  // step starting exactly at 0.75 looks for 1.75 instead, so one point is not counted by two steps
  // in a row. A looping state that stands still or runs backwards reaches no exit time.
  if (loop && exitTime < 1.f) {
    if (!(time > previousTime)) return false;
    const float firstPoint = std::floor(previousTime - exitTime) + 1.f + exitTime;
    return firstPoint <= time;
  }
  return time >= exitTime;
}

}  // namespace

// Hooks are only queued here, so an animator can be built before it has a node; the first Advance
// delivers them.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

// Takes the pointer by value, which lets OnEnable pass controller_ itself: the argument is a
// separate owner while the member is replaced. Everything indexed by the old controller's layers,
// states and parameters is rebuilt, because those indices mean nothing in another controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  parameters_.clear();
  behaviours_.clear();
  machineBehaviours_.clear();
  // Queued clip events point into the old controller, so they must go before it can be released.
  // When a hook calls this, the batch being delivered is already out of pendingCalls_ and still
  // runs to its end.
  pendingCalls_.clear();
  // A new controller may lack other parameters, so misses are reported afresh.
  reportedParameters_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->GetParameters()) {
    // One value for each controller parameter, at the same index. Only the member matching the
    // type is used; a trigger keeps the default false and so starts unset.
    ParameterValue v;
    if (p.type == AnimatorParameterType::Float) v.f = p.defaultFloat;
    if (p.type == AnimatorParameterType::Int) v.i = p.defaultInt;
    if (p.type == AnimatorParameterType::Bool) v.b = p.defaultBool;
    parameters_.push_back(v);
  }
  const auto& layers = controller_->GetLayers();
  layers_.resize(layers.size());
  behaviours_.resize(layers.size());
  machineBehaviours_.resize(layers.size());
  for (std::size_t l = 0; l < layers.size(); ++l) {
    auto& perState = behaviours_[l];
    perState.resize(layers[l].states.size());
    // Each animator makes its own behaviour instances, so two animators sharing a controller do
    // not share behaviour state. A factory that yields null is skipped, which keeps null out of
    // the queued calls.
    for (std::size_t s = 0; s < layers[l].states.size(); ++s)
      for (const auto& make : layers[l].states[s].behaviours)
        if (auto b = make()) perState[s].push_back(std::move(b));
    auto& perMachine = machineBehaviours_[l];
    perMachine.resize(layers[l].machines.size());
    for (std::size_t m = 0; m < layers[l].machines.size(); ++m)
      for (const auto& make : layers[l].machines[m].behaviours)
        if (auto b = make()) perMachine[m].push_back(std::move(b));
    // A negative default state leaves the layer idle: Advance skips it until Play gives it a
    // state.
    layers_[l].current = layers[l].defaultState;
    layers_[l].currentFresh = true;
    if (layers_[l].current >= 0) {
      const int machine = StateAt(static_cast<int>(l), layers_[l].current).machine;
      // The machine's enter is queued before the state's, so behaviours see the outer scope open
      // first.
      if (machine >= 0) QueueMachineBehaviours(static_cast<int>(l), machine, true);
      QueueBehaviours(static_cast<int>(l), layers_[l].current, 0.f, true);
    }
  }
}

const std::string& Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= GetLayerCount()) return kNoName;
  return controller_->GetLayers()[static_cast<std::size_t>(layer)].name;
}

// Names are compared in layer order, so of two layers with the same name the lower index is
// returned.
int Animator::GetLayerIndex(std::string_view name) const {
  for (int l = 0; l < GetLayerCount(); ++l)
    if (GetLayerName(l) == name) return l;
  return -1;
}

// Does no checks: the controller must be set and both indices valid. Callers test for a negative
// state before coming here.
const AnimatorController::State& Animator::StateAt(int layer, int state) const {
  return controller_->GetLayers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

AnimatorStateInfo Animator::Info(int layer, int state, float normalizedTime) const {
  const auto& s = StateAt(layer, state);
  AnimatorStateInfo info;
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.normalizedTime = normalizedTime;
  info.length = s.length;
  info.speed = s.speed;
  // The multiplier is read from the parameter now, so an info stored in a queued call keeps the
  // value from queuing time even if the parameter changes before delivery.
  info.speedMultiplier = s.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(s.speedParameter)].f : 1.f;
  info.tagHash = s.tagHash;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  return l.current < 0 ? AnimatorStateInfo{} : Info(layer, l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  return l.next < 0 ? AnimatorStateInfo{} : Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < GetLayerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, std::int32_t stateHash) const {
  return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
  // -1 is allowed through as "search the layers"; any other index outside the range is refused
  // before it is used.
  if (!controller_ || layer >= GetLayerCount() || layer < -1) {
    Log::Warning("[Animator] " + Describe() + ": no layer " + std::to_string(layer) + " to play state " +
                 std::to_string(stateHash) + " on");
    return;
  }
  int state = -1;
  if (layer >= 0) {
    state = controller_->FindState(layer, stateHash);
  } else {
    // The loop stops at the first layer that has the state and writes that index back to `layer`,
    // which the rest of the method relies on.
    for (int l = 0; l < GetLayerCount() && state < 0; ++l)
      if ((state = controller_->FindState(l, stateHash)) >= 0) layer = l;
  }
  if (state < 0) {
    Log::Warning("[Animator] " + Describe() + ": state " + std::to_string(stateHash) + " could not be found");
    return;
  }
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  // A current state that is already being left by a transition does not count as continuing.
  // Playing it with kKeepTime then drops the transition and restarts it at 0.
  const bool continuing = l.current == state && l.next < 0;
  // kKeepTime is negative infinity, so an exact comparison is reliable and no finite start time
  // can be mistaken for it.
  if (normalizedTime == kKeepTime) {
    if (continuing) return;
    normalizedTime = 0.f;
  }
  // The machines the layer is in and the new state is not: left after the states' exits.
  const int machine = StateAt(layer, state).machine;
  // Read before the layer is overwritten. During a transition both states have had their enter
  // queued, so both get an exit and both machines count as occupied. For example, with the current
  // state in machine 2, the next in machine 3 and the new one also in 3, machine 2 gets an exit
  // and machine 3 gets neither exit nor enter.
  const int inCurrent = l.current >= 0 ? StateAt(layer, l.current).machine : -1;
  const int inNext = l.next >= 0 ? StateAt(layer, l.next).machine : -1;
  if (l.next >= 0) QueueBehaviours(layer, l.next, l.nextTime, false);
  if (l.current >= 0) QueueBehaviours(layer, l.current, l.currentTime, false);
  if (inNext >= 0 && inNext != machine) QueueMachineBehaviours(layer, inNext, false);
  // The last test stops a machine shared by both states of the transition from being exited twice.
  if (inCurrent >= 0 && inCurrent != machine && inCurrent != inNext) QueueMachineBehaviours(layer, inCurrent, false);
  if (machine >= 0 && machine != inCurrent && machine != inNext) QueueMachineBehaviours(layer, machine, true);
  // The machine exits are already queued above, so the dropped transition must leave none behind
  // for later.
  l.leavingMachine = -1;
  l.current = state;
  l.currentTime = normalizedTime;
  // Marks the start time as not yet played, so the next step also fires an event lying exactly on
  // it.
  l.currentFresh = true;
  l.next = -1;
  l.transitionElapsed = l.transitionDuration = 0.f;
  QueueBehaviours(layer, state, normalizedTime, true);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// Accepts either of two types; callers wanting a single type pass it twice. Without a controller
// every id is a miss. Returning -1 lets setters do nothing and getters fall back to zero or false.
int Animator::Parameter(std::int32_t id, AnimatorParameterType a, AnimatorParameterType b) const {
  const int index = controller_ ? controller_->FindParameter(id) : -1;
  if (index >= 0) {
    const auto type = controller_->GetParameters()[static_cast<std::size_t>(index)].type;
    if (type == a || type == b) return index;
  }
  // Reported once: per-frame writers (a random value every frame) would otherwise flood the log.
  if (std::find(reportedParameters_.begin(), reportedParameters_.end(), id) == reportedParameters_.end()) {
    // Remembered by id alone, so a missing parameter and one of the wrong type share the same
    // single report. The list is mutable because the const getters come through here too.
    reportedParameters_.push_back(id);
    if (index < 0)
      Log::Warning("[Animator] " + Describe() + ": parameter " + std::to_string(id) + " does not exist");
    else
      Log::Warning("[Animator] " + Describe() + ": parameter \"" +
                   controller_->GetParameters()[static_cast<std::size_t>(index)].name + "\" is of another type");
  }
  return -1;
}

void Animator::SetFloat(std::int32_t id, float value) {
  const int p = Parameter(id, AnimatorParameterType::Float, AnimatorParameterType::Float);
  if (p >= 0) parameters_[static_cast<std::size_t>(p)].f = value;
}

float Animator::GetFloat(std::int32_t id) const {
  const int p = Parameter(id, AnimatorParameterType::Float, AnimatorParameterType::Float);
  return p >= 0 ? parameters_[static_cast<std::size_t>(p)].f : 0.f;
}

void Animator::SetInteger(std::int32_t id, int value) {
  const int p = Parameter(id, AnimatorParameterType::Int, AnimatorParameterType::Int);
  if (p >= 0) parameters_[static_cast<std::size_t>(p)].i = value;
}

int Animator::GetInteger(std::int32_t id) const {
  const int p = Parameter(id, AnimatorParameterType::Int, AnimatorParameterType::Int);
  return p >= 0 ? parameters_[static_cast<std::size_t>(p)].i : 0;
}

// Triggers share the bool storage and are accepted here, so this can set or clear one, and GetBool
// can tell whether a trigger is still waiting to be consumed.
void Animator::SetBool(std::int32_t id, bool value) {
  const int p = Parameter(id, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
  if (p >= 0) parameters_[static_cast<std::size_t>(p)].b = value;
}

bool Animator::GetBool(std::int32_t id) const {
  const int p = Parameter(id, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
  return p >= 0 && parameters_[static_cast<std::size_t>(p)].b;
}

// The trigger stays set across frames until a transition or machine entry that names it is taken,
// or until it is cleared explicitly or by SetController.
void Animator::SetTrigger(std::int32_t id) {
  const int p = Parameter(id, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (p >= 0) parameters_[static_cast<std::size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::int32_t id) {
  const int p = Parameter(id, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (p >= 0) parameters_[static_cast<std::size_t>(p)].b = false;
}

bool Animator::HasParameter(std::int32_t id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// Turns seconds into a share of the clip's length. With a scaled delta of 0.5 s, speed 1,
// multiplier 2 and length 2 s, the step is 0.5, half a loop. A negative product moves the state
// backwards.
float Animator::StepOf(int layer, int state, float scaledDelta) const {
  const auto& s = StateAt(layer, state);
  const float multiplier = s.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(s.speedParameter)].f : 1.f;
  return scaledDelta * s.speed * multiplier / s.length;
}

// All conditions must hold, so an empty list holds at once; a transition with only an exit time
// depends on that. Nothing is consumed here, which allows a transition to be tested without being
// taken.
bool Animator::ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const {
  for (const auto& c : conditions) {
    const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
    const bool isInt =
        controller_->GetParameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    // Ints are compared as floats because the threshold is a float. Bool and trigger parameters
    // are meant for If and IfNot, which read v.b instead.
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Needs a current state. It returns only an index and leaves triggers set; BeginTransition
// consumes those of the chosen transition.
int Animator::FindTransition(int layer, float previousTime, float time) const {
  const auto& data = controller_->GetLayers()[static_cast<std::size_t>(layer)];
  const int current = layers_[static_cast<std::size_t>(layer)].current;
  const auto& state = data.states[static_cast<std::size_t>(current)];
  auto qualifies = [&](int index) {
    const auto& t = data.transitions[static_cast<std::size_t>(index)];
    // The exit time is measured on the current state's clock, also for transitions from any state.
    if (t.hasExitTime && !ExitTimeReached(state.loop, t.exitTime, previousTime, time)) return false;
    return ConditionsHold(t.conditions);
  };
  for (int index : data.anyStateTransitions) {
    const auto& t = data.transitions[static_cast<std::size_t>(index)];
    // Without this, a condition that stays true would restart its own target as soon as each
    // transition ended. A machine target counts as "self" when the current state is directly in
    // that machine; the test for 0 or above keeps the -1 of "no machine" from matching the -1 of
    // "no target machine".
    if (!t.canTransitionToSelf && (t.to == current || (t.toMachine >= 0 && t.toMachine == state.machine))) continue;
    if (qualifies(index)) return index;
  }
  for (int index : state.transitions)
    if (qualifies(index)) return index;
  return -1;
}

// Clears only the triggers named by the conditions that were used; other triggers stay set for
// later transitions.
void Animator::ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions) {
  for (const auto& c : conditions)
    if (controller_->GetParameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      parameters_[static_cast<std::size_t>(c.parameter)].b = false;
}

// The first entry in order whose conditions hold decides the start state and uses up its triggers.
// When none holds, the machine's default state is taken.
int Animator::EnterMachine(int layer, int machine) {
  const auto& m = controller_->GetLayers()[static_cast<std::size_t>(layer)].machines[static_cast<std::size_t>(machine)];
  for (const auto& entry : m.entries) {
    if (!ConditionsHold(entry.conditions)) continue;
    ConsumeTriggers(entry.conditions);
    return entry.to;
  }
  return m.defaultState;
}

int Animator::ResolveTarget(int layer, const AnimatorController::Transition& t, bool& viaMachine) {
  const auto& data = controller_->GetLayers()[static_cast<std::size_t>(layer)];
  // Done before any entry or exit is tested, so a trigger that started the transition is already
  // false there and cannot satisfy a second If further along.
  ConsumeTriggers(t.conditions);
  if (t.toMachine >= 0) {
    viaMachine = true;
    return EnterMachine(layer, t.toMachine);
  }
  if (!t.toExit) return t.to;
  viaMachine = true;
  const int machine = StateAt(layer, layers_[static_cast<std::size_t>(layer)].current).machine;
  // Only the conditions of an exit are tested, in order, not its exit time. The chosen exit is
  // resolved in turn, so leaving one machine can lead straight into another and through its
  // entries.
  for (int index : data.machines[static_cast<std::size_t>(machine)].exits) {
    const auto& exit = data.transitions[static_cast<std::size_t>(index)];
    // A machine's exit never leads to "exit" again (the controller refuses it), so this ends.
    if (ConditionsHold(exit.conditions)) return ResolveTarget(layer, exit, viaMachine);
  }
  // No exit of the machine qualifies, so the layer goes back to its default state.
  return data.defaultState;
}

void Animator::BeginTransition(int layer, int transition) {
  const auto& t = controller_->GetLayers()[static_cast<std::size_t>(layer)].transitions[static_cast<std::size_t>(transition)];
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  bool viaMachine = false;
  // Must come before l.next is written: resolving reads the current state to find its machine, and
  // it has side effects on triggers, so it runs once per transition.
  const int target = ResolveTarget(layer, t, viaMachine);
  const int fromMachine = StateAt(layer, l.current).machine;
  const int toMachine = StateAt(layer, target).machine;
  // A transition through a machine counts as leaving and entering even when both states are in the
  // same one: from a state in machine 1 through machine 1's entries gives an enter and, at the
  // end, an exit of 1. A direct transition inside machine 1 gives neither.
  l.leavingMachine = fromMachine >= 0 && (viaMachine || fromMachine != toMachine) ? fromMachine : -1;
  l.next = target;
  l.nextTime = t.offset;
  l.transitionElapsed = 0.f;
  l.transitionDuration = t.duration;
  if (toMachine >= 0 && (viaMachine || fromMachine != toMachine)) QueueMachineBehaviours(layer, toMachine, true);
  QueueBehaviours(layer, l.next, l.nextTime, true);
  // From and to are equal, so only events exactly at the offset are queued. nextFresh is then
  // false, otherwise the next step would fire them again.
  QueueEvents(layer, l.next, l.nextTime, l.nextTime, true);
  l.nextFresh = false;
  // The target's enter is already queued, so an instant transition delivers OnStateEnter of the
  // target before OnStateExit of the source, the same order as a timed one. The layer is not
  // searched again in this step, so a chain of instant transitions takes one link per step.
  if (l.transitionDuration <= 0.f) FinishTransition(layer);
}

void Animator::FinishTransition(int layer) {
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  // Queued before the fields are overwritten, so the exit reports the source's final time. The
  // machine's exit follows its state's.
  QueueBehaviours(layer, l.current, l.currentTime, false);
  if (l.leavingMachine >= 0) QueueMachineBehaviours(layer, l.leavingMachine, false);
  l.leavingMachine = -1;
  l.current = l.next;
  // The target keeps the time it gathered during the blend, so playback goes on without a jump.
  l.currentTime = l.nextTime;
  l.currentFresh = l.nextFresh;
  // A negative `next` is what marks a layer as out of transition for the rest of the class.
  l.next = -1;
  l.transitionElapsed = l.transitionDuration = 0.f;
}

void Animator::Advance(float deltaTime) {
  if (controller_) {
    const float scaled = deltaTime * speed_;
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
      LayerState& l = layers_[static_cast<std::size_t>(layer)];
      if (l.current < 0) continue;
      const float previous = l.currentTime;
      l.currentTime += StepOf(layer, l.current, scaled);
      // Queued before transitions are searched, so events passed in this step still fire when the
      // same step leaves the state.
      QueueEvents(layer, l.current, previous, l.currentTime, l.currentFresh);
      l.currentFresh = false;
      if (l.next < 0) {
        const int transition = FindTransition(layer, previous, l.currentTime);
        if (transition >= 0) BeginTransition(layer, transition);
      } else {
        const float nextPrevious = l.nextTime;
        l.nextTime += StepOf(layer, l.next, scaled);
        QueueEvents(layer, l.next, nextPrevious, l.nextTime, l.nextFresh);
        l.nextFresh = false;
        // The absolute value lets a blend progress when the animator's speed is negative. At speed
        // 0 it stands still along with the states.
        l.transitionElapsed += std::fabs(scaled);
        if (l.transitionElapsed >= l.transitionDuration) FinishTransition(layer);
      }
    }
  }
  // Runs after the layer loop because a hook may call SetController, which would invalidate the
  // layer reference and count used there.
  RunBehaviourCalls();
  // A hook may have destroyed or detached the animator, and root motion needs its node. Without a
  // controller this still runs with zero rates, so a move receiver is called all the same.
  if (IsAlive() && IsAttached()) ApplyRootMotion(deltaTime * speed_);
}

// Uses the first layer only; root speeds of other layers do not move the node. The outputs are
// zeroed first, so an animator without layers or a current state reports no motion.
void Animator::RootMotionRates(glm::vec3& velocity, float& angular) const {
  velocity = glm::vec3(0.f);
  angular = 0.f;
  if (!controller_ || layers_.empty()) return;
  const LayerState& l = layers_.front();
  auto add = [&](int state, float weight) {
    if (state < 0 || weight <= 0.f) return;
    const auto& s = StateAt(0, state);
    const float multiplier =
        s.rootSpeedParameter >= 0 ? parameters_[static_cast<std::size_t>(s.rootSpeedParameter)].f : 1.f;
    velocity += s.rootSpeed * (multiplier * weight);
    angular += s.angularSpeed * weight;
  };
  if (l.next < 0) {
    add(l.current, 1.f);
    return;
  }
  // The next state's share grows with the blend: 0.1 s into a 0.4 s transition gives 0.25, so the
  // current state contributes 0.75. The clamp and the zero-duration case keep the two weights
  // between 0 and 1 and their sum at 1.
  const float weight =
      l.transitionDuration > 0.f ? std::clamp(l.transitionElapsed / l.transitionDuration, 0.f, 1.f) : 1.f;
  add(l.current, 1.f - weight);
  add(l.next, weight);
}

void Animator::ApplyRootMotion(float deltaTime) {
  glm::vec3 velocity;
  float angular = 0.f;
  RootMotionRates(velocity, angular);
  Transform& transform = GetTransform();
  const glm::quat rotation = transform.GetRotation();
  // Root speeds are in the node's frame, so the node's rotation turns the step into world space.
  deltaPosition_ = rotation * (velocity * deltaTime);
  // A paused or backward step reports zero velocity, which also avoids dividing by zero;
  // deltaPosition_ still holds the step itself.
  velocity_ = deltaTime > 0.f ? deltaPosition_ / deltaTime : glm::vec3(0.f);
  rootPosition_ = transform.GetPosition() + deltaPosition_;
  // Multiplying from the left turns about the world up and not the node's own. 90 degrees per
  // second over 0.5 s adds 45 degrees. Normalizing keeps rounding errors from building up as the
  // result is fed back each frame.
  rootRotation_ = glm::normalize(glm::angleAxis(glm::radians(angular * deltaTime), kUp) * rotation);
  for (IAnimatorMoveReceiver* receiver : GetNode().GetComponents<IAnimatorMoveReceiver>()) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(receiver);
    // Disabled receivers are passed over, so a later enabled one can take the motion. A receiver
    // that is not a Behaviour has no switch and counts as enabled.
    if (behaviour && !behaviour->IsEnabled()) continue;
    try {
      receiver->OnAnimatorMove(*this);
    } catch (const std::exception& e) {
      Log::Error("[" + TypeNameOf(*receiver) + "] Exception in OnAnimatorMove: " + e.what());
    }
    // The first eligible receiver takes the motion alone, even if it threw, and the node is then
    // not moved here whatever applyRootMotion_ says.
    return;
  }
  if (!applyRootMotion_) return;
  transform.SetPosition(rootPosition_);
  transform.SetRotation(rootRotation_);
}

// Each call holds a shared owner of its behaviour and a copy of the state info, so it stays valid
// if the layer or the controller changes before delivery.
void Animator::QueueBehaviours(int layer, int state, float normalizedTime, bool enter) {
  const auto& instances = behaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
  if (instances.empty()) return;
  const AnimatorStateInfo info = Info(layer, state, normalizedTime);
  for (const auto& b : instances) pendingCalls_.push_back({b, info, layer, enter});
}

void Animator::QueueMachineBehaviours(int layer, int machine, bool enter) {
  const auto& instances = machineBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(machine)];
  if (instances.empty()) return;
  const std::int32_t hash =
      controller_->GetLayers()[static_cast<std::size_t>(layer)].machines[static_cast<std::size_t>(machine)].fullPathHash;
  // The values follow the field order of BehaviourCall, as does the event form in QueueEvents;
  // reordering that struct means changing these lists too.
  for (const auto& b : instances) pendingCalls_.push_back({b, {}, layer, enter, nullptr, true, hash});
}

void Animator::QueueEvents(int layer, int state, float from, float to, bool fresh) {
  const auto& s = StateAt(layer, state);
  // Infinity or NaN could not be turned into a loop number below, so such a step fires nothing.
  if (s.events.empty() || !std::isfinite(from) || !std::isfinite(to)) return;
  const float length = s.length;
  auto queue = [&](const AnimationEvent& e) { pendingCalls_.push_back({nullptr, {}, layer, false, &e}); };
  // Whether the point x lies on the way from `from` to `to` (the start only when fresh).
  const bool forward = to >= from;
  // The start is excluded and the end included so that neighbouring steps share no point: an event
  // at 0.5 fires in the step 0.2 to 0.5 and not again in 0.5 to 0.8. A step that does not move
  // passes nothing unless it is fresh.
  auto passed = [&](float x) {
    if (forward) return (x > from || (fresh && x == from)) && x <= to;
    return (x < from || (fresh && x == from)) && x >= to;
  };
  if (!s.loop) {
    // Time runs on past 1, but the clip does not. A step from 0.9 to 1.3 becomes 0.9 to 1 and
    // fires an event at the very end; the next becomes 1 to 1 and fires nothing.
    from = std::clamp(from, 0.f, 1.f);
    to = std::clamp(to, 0.f, 1.f);
    if (forward) {
      for (const auto& e : s.events)
        if (passed(e.time / length)) queue(e);
    } else {
      // Going backwards, the events are walked in reverse so that they are queued in the order
      // play meets them.
      for (auto it = s.events.rbegin(); it != s.events.rend(); ++it)
        if (passed(it->time / length)) queue(*it);
    }
    return;
  }
  // Every loop the step touches, in the direction of play; a step over more than kMaxEventLoops loops (a speed
  // gone wild) fires only the first of them.
  const float first = std::floor(from);
  // From 0.8 to 2.1, first is 0 and loops is 2, so loops 0, 1 and 2 are tested; an event at a
  // quarter of the clip is tried at 0.25, 1.25 and 2.25 and fires once, at 1.25. The limit is
  // applied while the count is still a float, so the conversion to int stays in range.
  const int loops = static_cast<int>(std::min(std::fabs(std::floor(to) - first), kMaxEventLoops));
  for (int i = 0; i <= loops; ++i) {
    if (forward) {
      const float loop = first + static_cast<float>(i);
      for (const auto& e : s.events)
        if (passed(loop + e.time / length)) queue(e);
    } else {
      const float loop = first - static_cast<float>(i);
      for (auto it = s.events.rbegin(); it != s.events.rend(); ++it)
        if (passed(loop + it->time / length)) queue(*it);
    }
  }
}

void Animator::SendEvent(const AnimationEvent& event) {
  // An earlier call of the same batch may have detached or destroyed the animator.
  if (!IsAttached() || IsDestroyed()) return;
  // Held, so that a receiver that destroys another one at once leaves no dangling call.
  std::vector<std::pair<std::shared_ptr<const Object>, IAnimationEventReceiver*>> receivers;
  for (IAnimationEventReceiver* r : GetNode().GetComponents<IAnimationEventReceiver>()) {
    const auto* object = dynamic_cast<const Object*>(r);
    // A receiver that is not an Object gets a null owner and is called without the alive check
    // below.
    receivers.emplace_back(object ? object->weak_from_this().lock() : nullptr, r);
  }
  bool received = false;
  for (const auto& [object, receiver] : receivers) {
    if (object && !object->IsAlive()) continue;
    try {
      // The call stands left of the `||`, so every living receiver gets the event even after one
      // has accepted it.
      received = receiver->OnAnimationEvent(event) || received;
    } catch (const std::exception& e) {
      // A receiver that threw did exist, so the "no receiver" warning would mislead.
      received = true;
      Log::Error("[" + TypeNameOf(*receiver) + "] Exception in AnimationEvent '" + event.functionName +
                 "': " + e.what());
    } catch (...) {
      received = true;
      Log::Error("[" + TypeNameOf(*receiver) + "] Unknown exception in AnimationEvent '" + event.functionName + "'");
    }
  }
  if (received) return;
  // Warned once per function name, since a looping clip would repeat the warning in every loop.
  if (std::find(reportedEvents_.begin(), reportedEvents_.end(), event.functionName) != reportedEvents_.end()) return;
  reportedEvents_.push_back(event.functionName);
  Log::Warning("[Animator] " + Describe() + ": AnimationEvent '" + event.functionName + "' has no receiver");
}

void Animator::RunBehaviourCalls() {
  if (pendingCalls_.empty()) return;
  // Calls queued by the behaviours themselves (a Play from OnStateEnter) wait for the next step.
  std::vector<BehaviourCall> calls;
  // Swapping also protects the loop: a hook that queues more calls would otherwise grow the vector
  // being walked.
  calls.swap(pendingCalls_);
  // The events point into the controller, which a call may replace.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  for (auto& call : calls) {
    // Checked before each call, since any hook may destroy the animator; the rest of the batch is
    // then dropped.
    if (!IsAlive()) break;
    // An event call has a null behaviour, so it must branch off before the dereference below.
    if (call.event) {
      SendEvent(*call.event);
      continue;
    }
    AnimatorStateBehaviour& b = *call.behaviour;
    const char* hook = call.machine ? (call.enter ? "OnStateMachineEnter" : "OnStateMachineExit")
                                    : (call.enter ? "OnStateEnter" : "OnStateExit");
    // Each call is guarded on its own, so a throwing hook is logged and the calls after it still
    // run.
    try {
      if (call.machine && call.enter)
        b.OnStateMachineEnter(*this, call.machinePathHash);
      else if (call.machine)
        b.OnStateMachineExit(*this, call.machinePathHash);
      else if (call.enter)
        b.OnStateEnter(*this, call.info, call.layer);
      else
        b.OnStateExit(*this, call.info, call.layer);
    } catch (const std::exception& e) {
      Log::Error("[" + TypeNameOf(b) + "] Exception in " + hook + ": " + e.what());
    } catch (...) {
      Log::Error("[" + TypeNameOf(b) + "] Unknown exception in " + hook);
    }
  }
}

void Animator::OnCreate() {
  if (!controller_ && controllerAsset_.IsSet()) SetController(controllerAsset_.Get());
}

// Only settings are declared; playback state such as layer times and parameter values is not among
// the fields.
void Animator::DeclareFields(FieldSink& f) {
  f("controller", controllerAsset_);
  f("speed", speed_);
  f("applyRootMotion", applyRootMotion_);
  f("resetOnEnable", resetOnEnable_);
  Behaviour::DeclareFields(f);
}

void Animator::OnEnable() {
  // wasDisabled_ keeps the first enable from resetting, so a Play or a parameter set before it
  // survives. The flag is never cleared, so with resetOnEnable_ every later enable starts over.
  if (resetOnEnable_ && wasDisabled_) SetController(controller_);
  ModuleOf<AnimatedMembers<Animator>>(GetEngine()).members.Add(*this);
}

void Animator::OnDisable() {
  wasDisabled_ = true;
  // Looks the module up without creating it, so there is nothing to do when it is not there.
  if (auto* module = GetEngine().FindModule<AnimatedMembers<Animator>>()) module->members.Remove(*this);
}

void Animator::OnDestroy() {
  // Undelivered hooks are dropped, and the queue's references to the behaviours with them.
  pendingCalls_.clear();
}

// Warnings can come from an animator that has no node yet or no longer, where the node's name
// cannot be asked for.
std::string Animator::Describe() const {
  return IsAttached() && !IsDestroyed() ? "'" + GetNode().GetName() + "'" : "(no node)";
}

}  // namespace engine
