/*
 * Polls an animator and turns what it reads into enter, leave, tagged and timed callbacks. States
 * live in one map keyed by the hash of their full path, the same value the animator reports, so
 * registration by name and lookup while playing meet in one entry. Update compares, layer by
 * layer, the states active now with those remembered from the previous update and runs callbacks
 * for the difference. Flags take a separate path: a table here that is copied to the animator on
 * each write.
 */
#include "toolkit/animation/animator_state_handler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/animation/string_hash.h"

namespace toolkit {

AnimatorStateHandler::TaggedHandler::TaggedHandler(std::string_view tag, Action handler)
    : TagHash(engine::StringToHash(tag)), Handler(std::move(handler)) {}

AnimatorStateHandler::FlagReference& AnimatorStateHandler::FlagReference::operator=(bool value) {
  handler_.SetFlag(name_, value);
  return *this;
}

// The cast picks the const operator[], which reads the table; the non-const one would give another
// FlagReference, whose conversion to bool would call this operator again without end.
AnimatorStateHandler::FlagReference::operator bool() const {
  return static_cast<const AnimatorStateHandler&>(handler_)[name_];
}

AnimatorStateHandler::AnimatorStateHandler(engine::Ref<engine::Animator> animator,
                                           std::optional<std::vector<SpeedCurveParameters>> curves)
    : _animator(std::move(animator)) {
  _active.reserve(2);
  if (!curves) return;
  for (auto& parameters : *curves) {
    const std::int32_t hash = engine::StringToHash(parameters.AnimationName);
    // Checked before the emplace, which would otherwise keep the first curve and silently drop the
    // second.
    if (_states.contains(hash))
      throw std::invalid_argument("A speed curve for \"" + parameters.AnimationName + "\" already exists");
    _states.emplace(hash, std::make_unique<AnimatorState>(parameters.AnimationName, std::move(parameters.Curve)));
  }
  _updateSpeedFromCurves = true;
}

bool AnimatorStateHandler::operator[](std::string_view flag) const {
  auto it = _flags.find(flag);
  return it != _flags.end() && it->second;
}

void AnimatorStateHandler::SetFlag(std::string_view name, bool value) {
  auto it = _flags.find(name);
  if (it == _flags.end())
    _flags.emplace(std::string(name), value);
  else
    it->second = value;
  // The table is written first and in any case, so a flag can still be read back after the
  // animator is gone.
  if (auto* animator = _animator.Get()) animator->SetBool(name, value);
}

// Finds or creates, so handlers can be added before the state has ever played, and a state given a
// curve in the constructor gets its handlers on the same entry.
AnimatorState& AnimatorStateHandler::StateFor(std::string_view fullPath) {
  const std::int32_t hash = engine::StringToHash(fullPath);
  auto it = _states.find(hash);
  if (it == _states.end())
    it = _states.emplace(hash, std::make_unique<AnimatorState>(std::string(fullPath), std::nullopt)).first;
  return *it->second;
}

AnimatorState& AnimatorStateHandler::RegisteredState(std::string_view fullPath) const {
  auto it = _states.find(engine::StringToHash(fullPath));
  if (it == _states.end()) throw std::out_of_range("No animator state \"" + std::string(fullPath) + "\" is registered");
  return *it->second;
}

void AnimatorStateHandler::AddEnterHandler(std::string_view fullPath, Action handler) {
  StateFor(fullPath).AddEnterHandler(std::move(handler));
}

void AnimatorStateHandler::AddLeaveHandler(std::string_view fullPath, Action handler) {
  StateFor(fullPath).AddLeaveHandler(std::move(handler));
}

void AnimatorStateHandler::AddHandlerEveryTick(std::string_view fullPath, Action handler) {
  StateFor(fullPath).AddHandlerEveryTick(std::move(handler));
}

void AnimatorStateHandler::AddHandler(std::string_view fullPath, Action handler, float normalizedTime) {
  StateFor(fullPath).AddHandler(normalizedTime, std::move(handler));
}

bool AnimatorStateHandler::HasHandler(std::string_view fullPath, const Action& handler) const {
  auto it = _states.find(engine::StringToHash(fullPath));
  return it != _states.end() && it->second->HasHandler(handler);
}

void AnimatorStateHandler::RemoveHandler(std::string_view fullPath, const Action& handler) {
  RegisteredState(fullPath).RemoveHandler(handler);
}

void AnimatorStateHandler::RemoveEnterHandler(std::string_view fullPath, const Action& handler) {
  RegisteredState(fullPath).RemoveEnterHandler(handler);
}

void AnimatorStateHandler::RemoveLeaveHandler(std::string_view fullPath, const Action& handler) {
  RegisteredState(fullPath).RemoveLeaveHandler(handler);
}

void AnimatorStateHandler::AddTaggedEnterHandler(std::string_view tag, Action handler) {
  _taggedEnterHandlers.push_back(std::make_shared<const TaggedHandler>(tag, std::move(handler)));
}

void AnimatorStateHandler::AddTaggedLeaveHandler(std::string_view tag, Action handler) {
  _taggedLeaveHandlers.push_back(std::make_shared<const TaggedHandler>(tag, std::move(handler)));
}

// The animator must exist, as Update makes sure. A state met for the first time is added with its
// hashes alone; its time is stored from the next call on, when the lookup finds it.
AnimatorState* AnimatorStateHandler::GetCurrentAnimatorState(int layer) {
  const engine::AnimatorStateInfo info = _animator->GetCurrentAnimatorStateInfo(layer);
  auto it = _states.find(info.fullPathHash);
  if (it == _states.end()) return _states.emplace(info.fullPathHash, std::make_unique<AnimatorState>(info)).first->second.get();
  it->second->AnimatorStateInfo = info;
  it->second->TagHash = info.tagHash;
  return it->second.get();
}

// Null outside a transition and for a next state that is not in the map. Such a state is not added
// here, so it is first entered once it has become the current one.
AnimatorState* AnimatorStateHandler::GetNextAnimatorState(int layer) {
  if (!_animator->IsInTransition(layer)) return nullptr;
  const engine::AnimatorStateInfo info = _animator->GetNextAnimatorStateInfo(layer);
  auto it = _states.find(info.fullPathHash);
  if (it == _states.end()) return nullptr;
  it->second->AnimatorStateInfo = info;
  it->second->TagHash = info.tagHash;
  return it->second.get();
}

void AnimatorStateHandler::UpdateSpeed(const AnimatorState& state) {
  if (_updateSpeedFromCurves) _animator->SetSpeed(state.Speed());
}

void AnimatorStateHandler::RunTagged(const std::vector<std::shared_ptr<const TaggedHandler>>& handlers,
                                     std::int32_t tagHash) {
  // The size is read at each step because a callback may add tagged handlers; the copied pointer
  // stays valid when the vector reallocates, where a reference to the element would not.
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    const auto tagged = handlers[i];
    if (tagged->TagHash == tagHash) tagged->Handler();
  }
}

// With A playing, a layer's list is {A}. When a transition to a registered B starts, it becomes
// {A, B}: B is entered and A keeps updating. When the transition ends, it is {B} and A is left. If
// B is not in the map, the list goes from {A} straight to {B}, and A's leave and B's enter run in
// one update.
void AnimatorStateHandler::Update() {
  auto contains = [](const std::vector<AnimatorState*>& list, const AnimatorState* state) {
    return std::any_of(list.begin(), list.end(), [&](const AnimatorState* s) { return *s == *state; });
  };
  for (int layer = 0;; ++layer) {
    // Read again for every layer: a callback may have changed or destroyed the animator.
    engine::Animator* animator = _animator.Get();
    if (!animator || layer >= animator->GetLayerCount()) return;

    AnimatorState* current = GetCurrentAnimatorState(layer);
    AnimatorState* next = GetNextAnimatorState(layer);
    // The scratch list is taken out while callbacks run, so that a nested update cannot clobber it.
    std::vector<AnimatorState*> active;
    active.swap(_active);
    active.clear();
    active.push_back(current);
    if (next) active.push_back(next);
    UpdateSpeed(next ? *next : *current);

    // A map entry stays in place while other layers' entries are added.
    std::vector<AnimatorState*>& previous = _lastStates[layer];
    for (AnimatorState* state : previous)
      if (!contains(active, state)) {
        RunTagged(_taggedLeaveHandlers, state->TagHash);
        state->Leave();
      }
    bool entered = false;
    for (AnimatorState* state : active)
      if (!contains(previous, state)) {
        RunTagged(_taggedEnterHandlers, state->TagHash);
        state->Enter();
        entered = true;
      }
    if (entered) OnTransitionBegin.Raise(*animator, layer);
    // Runs after Enter and covers the time from 0 on a first visit: a registered state first seen
    // at 0.1 fires its handler at 0.05 in this same update.
    for (AnimatorState* state : active) state->Update();

    // The old list becomes the scratch list, keeping its capacity.
    previous.swap(active);
    _active.swap(active);
  }
}

// 2.25 gives 0.25 and 2 gives 0, but 1 stays 1 because the test is strictly above 1.
float AnimatorStateHandler::GetDecimalFraction(float value) { return value > 1.f ? value - std::trunc(value) : value; }

}  // namespace toolkit
