#include "toolkit/animation/animator_state.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/string_hash.h"

namespace toolkit {

AnimatorState::AnimatorState(std::string fullPath, std::optional<engine::AnimationCurve> curve)
    : FullPath(std::move(fullPath)), FullPathHash(engine::StringToHash(FullPath)), SpeedCurve(std::move(curve)) {}

AnimatorState::AnimatorState(const engine::AnimatorStateInfo& info)
    : FullPath("[UNKNOWN]"), FullPathHash(info.fullPathHash), TagHash(info.tagHash) {}

void AnimatorState::AddHandlerEveryTick(Action handler) {
  _entries.push_back(std::make_shared<const Entry>(std::move(handler)));
}

void AnimatorState::AddHandler(float time, Action handler) {
  _entries.push_back(std::make_shared<const Entry>(std::move(handler), time));
}

void AnimatorState::AddEnterHandler(Action handler) {
  _enterHandlers.push_back(std::make_shared<const Action>(std::move(handler)));
}

void AnimatorState::AddLeaveHandler(Action handler) {
  _leaveHandlers.push_back(std::make_shared<const Action>(std::move(handler)));
}

bool AnimatorState::HasHandler(const Action& handler) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const SharedEntry& e) { return e->Handler == handler; });
}

void AnimatorState::RemoveHandler(const Action& handler) {
  std::erase_if(_entries, [&](const SharedEntry& e) { return e->Handler == handler; });
}

void AnimatorState::RemoveEnterHandler(const Action& handler) {
  std::erase_if(_enterHandlers, [&](const SharedAction& a) { return *a == handler; });
}

void AnimatorState::RemoveLeaveHandler(const Action& handler) {
  std::erase_if(_leaveHandlers, [&](const SharedAction& a) { return *a == handler; });
}

float AnimatorState::Speed() const {
  return SpeedCurve ? SpeedCurve->Evaluate(AnimatorStateInfo.normalizedTime) : 0.f;
}

void AnimatorState::Invoke(const std::vector<SharedAction>& handlers) {
  // By index with a bounds check at every step: a handler may change the list it is in.
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    const SharedAction handler = handlers[i];
    (*handler)();
  }
}

void AnimatorState::Enter() { Invoke(_enterHandlers); }

void AnimatorState::Leave() {
  Invoke(_leaveHandlers);
  LastUpdateTime = 0.f;
}

void AnimatorState::Update() {
  const float start = LastUpdateTime;
  const float end = AnimatorStateInfo.normalizedTime;
  if (AnimatorStateInfo.loop)
    FireStateEvents(start, end);
  else
    FireStateEventsNoLoop(start, end);
  LastUpdateTime = end;
}

// A looping state: the tail of the loop the last update was in and the head of the newest loop; points of
// the loops in between, and points at 1 or above, never fire.
void AnimatorState::FireStateEvents(float start, float end) {
  while (end > 1.f) {
    if (start <= 1.f) {
      FireStateEventsNoLoop(start, 1.f);
      FireStateEventsNoLoop(0.f, end - std::trunc(end));
      return;
    }
    const float whole = std::trunc(start);
    start -= whole;
    end -= whole;
  }
  FireStateEventsNoLoop(start, end);
}

// Points in [start, end) fire; every-update entries always do.
void AnimatorState::FireStateEventsNoLoop(float start, float end) {
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
    const SharedEntry entry = _entries[i];
    if (entry->NormalizedTime < 0.f || (start <= entry->NormalizedTime && entry->NormalizedTime < end))
      entry->Handler();
  }
}

}  // namespace toolkit
