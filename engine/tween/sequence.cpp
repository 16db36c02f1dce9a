/*
 * Plays child tweens and callbacks along one shared timeline. Items get their start times while
 * the sequence is being built, and adding them is refused once it has started or ended. During
 * play, Render turns a loop number and eased progress into a time, and MoveTo brings the children
 * there through GotoLocal and fires the callbacks it passes. The fields time_, cycle_ and fresh_
 * remember where the last move ended, so they must change together when the timeline restarts.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace detail {

// The duration starts at 0 and grows with the items added.
SequenceCore::SequenceCore() : TweenCore(0.f, Ease::Linear) {}

bool SequenceCore::CanChange() const {
  if (HasStarted() || !IsActive()) {
    Log::Error("[Tween] A sequence can't change once it has started or ended");
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween) {
    Log::Error("[Tween] Can't add an empty tween to a sequence");
    return false;
  }
  // A tween has a single parent pointer and captures its start values once, so it can't be shared
  // or taken over midway.
  if (tween->IsNested() || tween->HasStarted() || !tween->IsActive()) {
    Log::Error("[Tween] Only a tween that has not started and is in no other sequence can join a sequence");
    return false;
  }
  if (tween->IsInfinite()) {
    Log::Error("[Tween] A tween that loops for ever can't be part of a sequence");
    return false;
  }
  // A sequence can't hold itself, directly or through a sequence it is part of.
  for (const TweenCore* s = this; s; s = s->Parent())
    if (s == tween.get()) {
      Log::Error("[Tween] A sequence can't contain itself");
      return false;
    }
  return true;
}

void SequenceCore::Insert(const std::shared_ptr<TweenCore>& tween, float start) {
  tween->AttachTo(*this);
  items_.push_back({start, tween, nullptr});
  // Span is read once, here, so a delay or loop count set on the child afterwards does not
  // lengthen the sequence. A child of 1 s with 2 loops and a 0.5 s delay, placed at 2, makes the
  // duration at least 4.5.
  SetDuration(std::max(Duration(), start + tween->Span()));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  if (!CanChange() || !Accepts(tween)) return false;
  // Must be read before Insert lengthens the duration. Appending 1 s and then 2 s gives starts 0
  // and 1, and a Join after that also starts at 1.
  lastAppendStart_ = Duration();
  Insert(tween, lastAppendStart_);
  return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  if (!CanChange() || !Accepts(tween)) return false;
  Insert(tween, lastAppendStart_);
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanChange()) return false;
  // An unusable pause is ignored, yet the call still succeeds. The start used by Join stays that
  // of the last appended tween.
  if (std::isfinite(seconds) && seconds > 0.f) SetDuration(Duration() + seconds);
  return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
  if (!CanChange()) return false;
  items_.push_back({Duration(), nullptr, std::move(callback)});
  return true;
}

void SequenceCore::Begin() {
  time_ = 0.f;
  cycle_ = 0;
  fresh_ = true;
}

void SequenceCore::Render(int cycle, float eased) {
  // Finish every loop passed since the last render, so that their callbacks fire.
  while (cycle_ < cycle) {
    // Odd loops of a yoyo run backward and so finish at 0. Render's progress is already mirrored,
    // but the loops finished here need their end worked out.
    const bool backward = GetLoopType() == LoopType::Yoyo && cycle_ % 2 == 1;
    MoveTo(backward ? 0.f : Duration());
    // A callback may have killed the sequence during the move.
    if (!IsActive()) return;
    if (GetLoopType() == LoopType::Restart) RewindChildren();
    ++cycle_;
  }
  MoveTo(eased * Duration());
}

void SequenceCore::MoveTo(float time) {
  const float from = time_;
  const float s = TimeSlack(Duration());
  if (time >= from) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.tween) {
        // A child the timeline has not reached stays unstarted, so it captures its start values
        // only on arrival.
        if (time < item.start && !item.tween->HasStarted()) continue;
        // The clamp holds a child that is already over at its end; GotoLocal does nothing when the
        // position is unchanged.
        item.tween->GotoLocal(std::clamp(time - item.start, 0.f, item.tween->Span()), true);
      } else {
        const bool reached = item.start <= time + s;
        // After a start or restart the starting time itself counts; later it does not, so a
        // callback fires once. Moving 0 to 1 fires one placed at 1, and the next move from 1 to
        // 1.2 skips it.
        const bool passed = fresh_ ? item.start + s >= from : item.start > from + s;
        if (reached && passed) RunCallback(item.callback, "a sequence callback");
      }
      if (!IsActive()) return;
    }
  } else {
    // Later items go back first, so where two children animate the same property the earlier one
    // writes last.
    for (std::size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (!item.tween || !item.tween->HasStarted()) continue;
      item.tween->GotoLocal(std::clamp(time - item.start, 0.f, item.tween->Span()), false);
      if (!IsActive()) return;
    }
  }
  time_ = time;
  fresh_ = false;
}

void SequenceCore::RewindChildren() {
  // Reverse order, so that the earliest tween of a shared property sets its start value last.
  for (std::size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->Rewind();
  time_ = 0.f;
  // Lets callbacks placed at 0 fire again in the new loop.
  fresh_ = true;
}

void SequenceCore::OnRewind() {
  RewindChildren();
  // Begin does not run again after a rewind, so the count is reset here. With an old count left,
  // Render would not finish the loops below it.
  cycle_ = 0;
}

// Children stay in the playing state after reaching their own end, because the sequence may replay
// them; they take their final state here.
void SequenceCore::OnEnded() {
  for (Item& item : items_)
    if (item.tween) item.tween->EndWithParent(GetState());
}

void SequenceCore::OnRelease() {
  for (Item& item : items_)
    if (item.tween) item.tween->ReleaseCallbacks();
  items_.clear();
}

}  // namespace detail

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The core's result is dropped: a refused tween is logged and the chain goes on without it.
Sequence& Sequence::Append(const Tween& tween) {
  if (core_) Core()->Append(tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) Core()->Join(tween.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) Core()->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (core_) Core()->AppendCallback(std::move(callback));
  return *this;
}

}  // namespace engine
