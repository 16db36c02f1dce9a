/*
 * Runs a tween's life: delay, looped playback, completion and killing. Advance steps a top-level
 * tween by frame time, while a parent sequence places a nested one with GotoLocal. Both start it
 * once and then use RenderAt, which turns a position into a loop number and eased progress for the
 * virtual Render. The state leaves Playing once and never returns; since user callbacks can change
 * it, callers test it again after Start and RenderAt. The Tween handle passes its calls on to the
 * shared core.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {
namespace detail {

// A negative, infinite or NaN duration becomes 0, which RenderAt treats as a jump to the end.
TweenCore::TweenCore(float duration, Ease ease)
    : duration_(std::isfinite(duration) && duration > 0.f ? duration : 0.f), ease_(ease) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetLoops(int loops, LoopType type) {
  // Any negative count is stored as -1, and 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
}

void TweenCore::SetDelay(float seconds) { delay_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

void TweenCore::SetTarget(Object& target) {
  target_ = Ref<Object>::FromThis(&target);
  targetIdentity_ = &target;
}

// The stored address is only compared. The check for a lost target matters because a new object
// may be created at the address of a destroyed one.
bool TweenCore::HasTarget(const Object& target) const { return targetIdentity_ == &target && !TargetLost(); }

// A delay of 0.5 and 2 loops of 1 s give 2.5; an infinite tween counts one loop.
float TweenCore::Span() const { return delay_ + duration_ * static_cast<float>(IsInfinite() ? 1 : loops_); }

void TweenCore::SetDuration(float duration) { duration_ = std::isfinite(duration) && duration > 0.f ? duration : 0.f; }

void TweenCore::RunCallback(std::function<void()>& callback, const char* what) {
  if (!callback) return;
  // Run from a local, so that a callback that replaces itself (or its tween's callbacks) does not destroy
  // the function that is running.
  std::function<void()> call;
  // The slot is empty during the call, so running the same callback again from inside it does
  // nothing.
  call.swap(callback);
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] Exception in ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("[Tween] Unknown exception in ") + what);
  }
  // Puts the function back for its next use, unless the call has installed a new one.
  if (!callback) callback.swap(call);
}

void TweenCore::Start() {
  // Set before Begin, so the start values are not captured a second time even if Begin throws.
  started_ = true;
  if (!TargetUsable()) return;
  try {
    Begin();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] Exception while reading the start value: ") + e.what());
    Kill();
  }
}

// With 2 loops of 1 s, position 1.25 is loop 1 at progress 0.25, or 0.75 when a yoyo mirrors it. A
// tween of no duration keeps progress 1 in its last loop, which an even yoyo count turns into the
// start value.
void TweenCore::RenderAt(float position, bool atEnd) {
  position_ = position;
  renderedOnce_ = true;
  if (TargetLost()) return;
  int cycle = 0;
  float progress = 1.f;
  if (duration_ > 0.f) {
    const float whole = std::floor(position / duration_);
    // The cap keeps the conversion within the range of int.
    cycle = whole > 1e9f ? 1000000000 : static_cast<int>(whole);
    // The final position divides into one loop too many: 2 / 1 gives loop 2, which is held at loop
    // 1 with progress 1.
    if (!IsInfinite() && cycle >= loops_) cycle = loops_ - 1;
    // The end of a loop, not the start of the next one.
    if (atEnd && cycle > 0 && position <= static_cast<float>(cycle) * duration_) --cycle;
    progress = std::clamp((position - static_cast<float>(cycle) * duration_) / duration_, 0.f, 1.f);
  } else if (!IsInfinite()) {
    cycle = loops_ - 1;
  }
  if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) progress = 1.f - progress;
  // Makes a Complete called from inside the update wait until it is over.
  rendering_ = true;
  try {
    Render(cycle, Evaluate(ease_, progress));
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] Exception while setting the value: ") + e.what());
    Kill();
  }
  RunCallback(onUpdate_, "OnUpdate");
  rendering_ = false;
}

float TweenCore::CompletionPosition() const {
  if (!IsInfinite()) return duration_ * static_cast<float>(loops_);
  if (duration_ <= 0.f) return 0.f;
  // The end of the current loop: position 5 with loops of 2 s gives (2 + 1) * 2 = 6.
  return (std::floor(position_ / duration_) + 1.f) * duration_;
}

void TweenCore::Advance(float dt) {
  if (state_ != State::Playing || parent_) return;
  if (TargetLost()) {
    Kill();
    return;
  }
  if (!started_) {
    delayElapsed_ += dt;
    if (delayElapsed_ + TimeSlack(delay_) < delay_) return;
    // Time beyond the delay goes into playback: 0.4 s waited plus a 0.2 s frame against a 0.5 s
    // delay leaves 0.1 s.
    dt = std::max(0.f, delayElapsed_ - delay_);
    Start();
    if (state_ != State::Playing) return;
  }
  float next = position_ + dt;
  bool end = false;
  if (!IsInfinite()) {
    const float total = duration_ * static_cast<float>(loops_);
    // Snaps to the exact total, so that rounding in the summed frame times can't cost an extra
    // frame.
    if (next + TimeSlack(total) >= total) {
      next = total;
      end = true;
    }
  } else if (duration_ <= 0.f) {
    next = 0.f;
    end = true;
  }
  RenderAt(next, end);
  if (state_ != State::Playing) return;
  // A callback asked for completion during the render; rendering_ is off again, so Complete can
  // now run in full.
  if (completeRequested_) {
    completeRequested_ = false;
    Complete();
    return;
  }
  if (end) FinishCompletion();
}

void TweenCore::Complete() {
  if (state_ != State::Playing) return;
  if (parent_) {
    Log::Warning("[Tween] A tween inside a sequence is completed by its sequence");
    return;
  }
  // It died with its target; completing it now would run callbacks about an object that is gone.
  if (TargetLost()) {
    Kill();
    return;
  }
  // Inside its own update (a callback of this tween or of a tween in this sequence): finish afterwards.
  if (rendering_) {
    completeRequested_ = true;
    return;
  }
  // Completing during the delay skips the rest of it, but the start values must still be captured.
  if (!started_) {
    Start();
    if (state_ != State::Playing) return;
  }
  RenderAt(CompletionPosition(), true);
  if (state_ != State::Playing) return;
  // Drops a request made during this last render, as completion follows right away.
  completeRequested_ = false;
  FinishCompletion();
}

void TweenCore::FinishCompletion() {
  // While OnComplete runs the tween is neither playing nor done, so Complete or Kill from inside
  // it has no effect.
  state_ = State::Completing;
  RunCallback(onComplete_, "OnComplete");
  state_ = State::Done;
  OnEnded();
}

void TweenCore::Kill() {
  if (state_ != State::Playing) return;
  state_ = State::Killed;
  OnEnded();
}

void TweenCore::EndWithParent(State state) {
  if (state_ == State::Playing) state_ = state;
  // Runs even if this tween had already ended, so a nested sequence can still pass the end on to
  // its children.
  OnEnded();
}

void TweenCore::ReleaseCallbacks() {
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
  OnRelease();
}

void TweenCore::GotoLocal(float localTime, bool forward) {
  if (state_ != State::Playing) return;
  if (localTime + TimeSlack(delay_) < delay_) {
    // Moved back over its start: show the start value.
    if (started_ && position_ != 0.f) RenderAt(0.f, false);
    return;
  }
  if (!started_) {
    Start();
    if (state_ != State::Playing) return;
  }
  const float total = duration_ * static_cast<float>(IsInfinite() ? 1 : loops_);
  float position = std::clamp(localTime - delay_, 0.f, total);
  const bool end = position + TimeSlack(total) >= total;
  if (end) position = total;
  // A child resting at its end is not rendered again, so it neither repeats OnUpdate nor
  // overwrites a later tween of the same property. renderedOnce_ lets the first render at position
  // 0 through.
  if (renderedOnce_ && position == position_) return;
  RenderAt(position, end);
  if (state_ != State::Playing) return;
  // The child remains in the playing state so that its parent can replay it. The flag limits
  // OnComplete to one call until Rewind clears it, and moving backward does not fire it.
  if (end && forward && !completedInParent_ && !TargetLost()) {
    completedInParent_ = true;
    RunCallback(onComplete_, "OnComplete");
  }
}

// Keeps started_, so the next loop reuses the captured start values. Clearing renderedOnce_ makes
// the next GotoLocal render even at position 0.
void TweenCore::Rewind() {
  if (!started_) return;
  completedInParent_ = false;
  position_ = 0.f;
  renderedOnce_ = false;
  if (TargetLost()) return;
  try {
    OnRewind();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] Exception while setting the value: ") + e.what());
  }
}

void TweenCore::OnRewind() { Render(0, 0.f); }

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) core_->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  if (core_) core_->SetTarget(target);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->SetOnUpdate(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->SetOnComplete(std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_) return;
  if (complete) {
    Complete();
    return;
  }
  // Checked here because the core's Kill does not look at the parent; its Complete does, so the
  // branch above needs no test.
  if (core_->IsNested()) {
    Log::Warning("[Tween] A tween inside a sequence is killed with its sequence");
    return;
  }
  core_->Kill();
}

void Tween::Complete() {
  if (core_) core_->Complete();
}

}  // namespace engine
