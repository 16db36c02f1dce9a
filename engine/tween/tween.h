#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween with several loops plays its later loops: Restart jumps back to the start value, Yoyo plays
// every second loop backwards (mirrored in time, so the ease is mirrored too).
enum class LoopType : std::uint8_t { Restart, Yoyo };

class Sequence;
class TweenManager;

namespace detail {

// Times are sums of float frame deltas: a time within this much of a mark has reached it.
inline float TimeSlack(float span) { return 1e-6f * (span > 1.f ? span : 1.f); }

// The timeline of one tween or sequence: a delay, then `loops` cycles of `duration` seconds of game time.
// Concrete tweens capture their start values when their delay has passed (Begin) and set the animated value
// for an eased progress (Render). Owned by the TweenManager (top-level tweens) or by a sequence (nested
// ones); handles share ownership so that they can still be asked about a finished tween.
class TweenCore {
 public:
  enum class State : std::uint8_t { Playing, Completing, Done, Killed };

  explicit TweenCore(float duration, Ease ease);
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- Settings (take effect before the tween starts; loops and ease also later) ---
  void SetEase(Ease ease) { ease_ = ease; }
  void SetLoops(int loops, LoopType type);
  void SetDelay(float seconds);
  void SetTarget(Object& target);
  void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  bool IsInfinite() const { return loops_ < 0; }
  // Delay plus every loop; meaningless for infinite loops.
  float Span() const;
  float Position() const { return position_; }
  bool HasStarted() const { return started_; }

  State GetState() const { return state_; }
  bool IsActive() const { return state_ == State::Playing; }
  bool IsComplete() const { return state_ == State::Done; }
  bool IsNested() const { return parent_ != nullptr; }
  // True once the target it was given has been destroyed.
  bool TargetLost() const { return target_.WasAssigned() && !target_.IsAlive(); }
  bool HasTarget(const Object& target) const;

  // --- Top-level control ---
  // Moves the tween on by `dt` seconds of game time (the manager's frame update).
  void Advance(float dt);
  // Jumps to the end (an infinite tween to the end of its current loop), runs the update callback once and
  // then the completion callback, synchronously. No-op on a tween that is finished or already completing.
  void Complete();
  // Stops without callbacks.
  void Kill();
  // Drops the callbacks (and what they hold) once the tween is finished and no callback runs.
  void ReleaseCallbacks();

  // --- Nested control (by the sequence that owns it) ---
  void AttachTo(TweenCore& parent) { parent_ = &parent; }
  const TweenCore* Parent() const { return parent_; }
  // Moves to a local time of the parent's timeline (delay included), in [0, Span()].
  void GotoLocal(float localTime, bool forward);
  // Back to the start values before the parent's next loop.
  void Rewind();
  // The parent ended (completed or killed): so does this tween.
  void EndWithParent(State state);
  float LocalTime() const { return started_ ? delay_ + position_ : 0.f; }

 protected:
  // Captures the start values, once, when the delay has passed.
  virtual void Begin() {}
  // Sets the animated value for loop `cycle` at eased progress `eased` (0 at the loop's start value, 1 at
  // its end value; a backward yoyo loop passes progress already mirrored).
  virtual void Render(int cycle, float eased) = 0;
  // Shows the start value again (a sequence rewinds its children).
  virtual void OnRewind();
  // The tween left the playing state (a sequence ends its children with it).
  virtual void OnEnded() {}
  // Drops what the concrete tween holds (getters, setters, a sequence's children).
  virtual void OnRelease() {}
  void SetDuration(float duration);
  // Whether the target is still there to be written.
  bool TargetUsable() const { return !TargetLost(); }
  // Runs a user callback; an exception is logged and swallowed.
  static void RunCallback(std::function<void()>& callback, const char* what);

  bool rendering_ = false;
  bool completeRequested_ = false;

 private:
  void Start();
  // `atEnd`: a position on a loop boundary is the end of the earlier loop, not the start of the next.
  void RenderAt(float position, bool atEnd);
  void FinishCompletion();
  float CompletionPosition() const;

  float duration_;
  float delay_ = 0.f;
  Ease ease_;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  Ref<Object> target_;
  const Object* targetIdentity_ = nullptr;

  State state_ = State::Playing;
  bool started_ = false;
  bool renderedOnce_ = false;
  bool completedInParent_ = false;
  float delayElapsed_ = 0.f;
  float position_ = 0.f;
  TweenCore* parent_ = nullptr;
};

}  // namespace detail

// A handle to a tween made by the TweenManager. Copies refer to the same tween; an empty handle reads as
// inactive and ignores every call. Settings return the handle for chaining:
//
//   tweens.LocalMoveY(t, y + 15.f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([this] { Done(); });
//
// Settings take effect from the tween's next update; delay and start values count from its first update.
class Tween {
 public:
  Tween() = default;

  // Waiting for its delay or playing (a tween inside a sequence is active until the sequence ends).
  bool IsActive() const { return core_ && core_->IsActive() && !core_->TargetLost(); }
  // Reached its end, by playing or by Complete.
  bool IsComplete() const { return core_ && core_->IsComplete(); }
  bool IsValid() const { return core_ != nullptr; }
  // One loop's length in seconds.
  float Duration() const { return core_ ? core_->Duration() : 0.f; }

  Tween& SetEase(Ease ease);
  // loops < 0 plays for ever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // The tween is killed (without callbacks) once this object is destroyed, and KillTweensOf(target) and
  // CompleteTweensOf(target) find it. Transform, material and path tweens target what they animate.
  Tween& SetTarget(Object& target);
  // After every change of the animated value.
  Tween& OnUpdate(std::function<void()> callback);
  // Once, when the tween reaches its end (also through Complete); never after Kill.
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween; with complete, completes it instead.
  void Kill(bool complete = false);
  // See detail::TweenCore::Complete. A tween inside a sequence is controlled by its sequence.
  void Complete();

  bool operator==(const Tween& other) const { return core_ == other.core_; }

 protected:
  friend class Sequence;
  friend class TweenManager;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
