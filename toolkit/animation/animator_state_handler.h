#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "toolkit/animation/animator_state.h"
#include "toolkit/animation/speed_curve_parameters.h"

namespace toolkit {

// Turns an animator's polled state information into callbacks: handlers registered against a state's full
// path ("Layer.State") or a state tag run when the state is entered, left, on every update while it plays,
// or each time its normalized time passes a point. The owner calls Update once per frame; what it sees is
// the animator's state after the previous frame's animation phase. It also mirrors bool flags into the
// animator's bool parameters.
class AnimatorStateHandler {
 public:
  using Action = AnimatorState::Action;

  struct TaggedHandler {
    TaggedHandler(std::string_view tag, Action handler);
    std::int32_t TagHash;
    Action Handler;
  };

  // Writes one flag: into the handler's own table and into the animator's bool parameter of that name.
  class FlagReference {
   public:
    FlagReference& operator=(bool value);
    operator bool() const;

   private:
    friend class AnimatorStateHandler;
    FlagReference(AnimatorStateHandler& handler, std::string_view name) : handler_(handler), name_(name) {}
    AnimatorStateHandler& handler_;
    std::string_view name_;
  };

  // With curves (even an empty list), Update sets the animator's speed from the curve of the state that
  // plays, and to 0 for a state without one. Two curves for one state path throw std::invalid_argument.
  explicit AnimatorStateHandler(engine::Ref<engine::Animator> animator,
                                std::optional<std::vector<SpeedCurveParameters>> curves = std::nullopt);
  AnimatorStateHandler(const AnimatorStateHandler&) = delete;
  AnimatorStateHandler& operator=(const AnimatorStateHandler&) = delete;

  const engine::Ref<engine::Animator>& Animator() const { return _animator; }

  // The flag as last written here; false when never written. The animator is not read.
  bool operator[](std::string_view flag) const;
  FlagReference operator[](std::string_view flag) { return FlagReference(*this, flag); }

  void AddEnterHandler(std::string_view fullPath, Action handler);
  void AddLeaveHandler(std::string_view fullPath, Action handler);
  void AddHandlerEveryTick(std::string_view fullPath, Action handler);
  void AddHandler(std::string_view fullPath, Action handler, float normalizedTime);
  bool HasHandler(std::string_view fullPath, const Action& handler) const;
  // The path must have been registered (std::out_of_range otherwise).
  void RemoveHandler(std::string_view fullPath, const Action& handler);
  void RemoveEnterHandler(std::string_view fullPath, const Action& handler);
  void RemoveLeaveHandler(std::string_view fullPath, const Action& handler);

  // There is no removal of tagged handlers.
  void AddTaggedEnterHandler(std::string_view tag, Action handler);
  void AddTaggedLeaveHandler(std::string_view tag, Action handler);

  // Raised with (animator, layer) when at least one state of the layer was entered in an update.
  engine::Event<engine::Animator&, int> OnTransitionBegin;

  // Per layer: leave callbacks of the states no longer active, then enter callbacks of the newly active
  // (current before next), then OnTransitionBegin, then the timed callbacks of the active states. A handler's
  // exception ends the update and propagates to the caller.
  void Update();

  // The states of one layer for this update (their information refreshed); see Update.
  AnimatorState* GetCurrentAnimatorState(int layer);
  AnimatorState* GetNextAnimatorState(int layer);
  void UpdateSpeed(const AnimatorState& state);

  // value minus its integer part when value > 1, else value.
  static float GetDecimalFraction(float value);

 private:
  AnimatorState& StateFor(std::string_view fullPath);
  AnimatorState& RegisteredState(std::string_view fullPath) const;
  void SetFlag(std::string_view name, bool value);
  static void RunTagged(const std::vector<std::shared_ptr<const TaggedHandler>>& handlers, std::int32_t tagHash);

  const engine::Ref<engine::Animator> _animator;
  // Owned here, so that the per-layer lists can point at them.
  std::unordered_map<std::int32_t, std::unique_ptr<AnimatorState>> _states;
  std::map<std::string, bool, std::less<>> _flags;
  std::vector<std::shared_ptr<const TaggedHandler>> _taggedEnterHandlers;
  std::vector<std::shared_ptr<const TaggedHandler>> _taggedLeaveHandlers;
  // By layer: the states active at the previous update.
  std::unordered_map<int, std::vector<AnimatorState*>> _lastStates;
  bool _updateSpeedFromCurves = false;
  // Reused for every layer's active list, so that a steady update allocates nothing.
  std::vector<AnimatorState*> _active;
};

}  // namespace toolkit
