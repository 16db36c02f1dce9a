#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/animator_state_info.h"
#include "engine/delegate.h"

namespace toolkit {

// One animator state as an AnimatorStateHandler follows it: the callbacks registered against it and the
// state information last read from the animator.
class AnimatorState {
 public:
  using Action = engine::Delegate<void()>;

  // A handler that runs once each time the state's normalized time passes NormalizedTime, or on every
  // update when NormalizedTime is negative (-1 is stored for those).
  struct Entry {
    explicit Entry(Action handler) : Handler(std::move(handler)), NormalizedTime(-1.f) {}
    Entry(Action handler, float time) : Handler(std::move(handler)), NormalizedTime(time) {}
    Action Handler;
    float NormalizedTime;
  };

  // A state registered by its full path ("Layer.State"), with an optional speed curve.
  AnimatorState(std::string fullPath, std::optional<engine::AnimationCurve> curve);
  // A state first met while playing: its path is unknown, its identity and tag come from the information,
  // which itself is not stored.
  explicit AnimatorState(const engine::AnimatorStateInfo& info);

  void AddHandlerEveryTick(Action handler);
  void AddHandler(float time, Action handler);
  void AddEnterHandler(Action handler);
  void AddLeaveHandler(Action handler);
  // Looks at the timed and every-update entries only.
  bool HasHandler(const Action& handler) const;
  void RemoveHandler(const Action& handler);
  void RemoveEnterHandler(const Action& handler);
  void RemoveLeaveHandler(const Action& handler);

  // The speed curve at the stored normalized time; 0 without a curve.
  float Speed() const;

  void Enter();
  // Runs the leave handlers, then starts the next visit from time 0.
  void Leave();
  // Fires the entries whose points the normalized time passed since the last update (see the .cpp).
  void Update();

  bool operator==(const AnimatorState& other) const { return FullPathHash == other.FullPathHash; }
  std::int32_t GetHashCode() const { return FullPathHash; }

  // "[UNKNOWN]" for a state first met while playing.
  std::string FullPath;
  std::int32_t FullPathHash = 0;
  // -1 until the state has been seen playing.
  std::int32_t TagHash = -1;
  float LastUpdateTime = 0.f;
  engine::AnimatorStateInfo AnimatorStateInfo;
  std::optional<engine::AnimationCurve> SpeedCurve;

 private:
  // Shared, so that a callback that adds or removes handlers of this state cannot pull its own callable
  // away while it runs.
  using SharedEntry = std::shared_ptr<const Entry>;
  using SharedAction = std::shared_ptr<const Action>;

  void FireStateEvents(float start, float end);
  void FireStateEventsNoLoop(float start, float end);
  static void Invoke(const std::vector<SharedAction>& handlers);

  std::vector<SharedEntry> _entries;
  std::vector<SharedAction> _enterHandlers;
  std::vector<SharedAction> _leaveHandlers;
};

}  // namespace toolkit
