/*
 * Runs callbacks at a given game time or frame from a single list of entries. The scheduling calls
 * append entries through Add(), and RunTimers() and RunEndOfFrame() both pass to Run(), which
 * picks the due ones, calls them and then sweeps out the disposed ones. The observable sources at
 * the end turn a subscription into such an entry on the current engine's scheduler. Adding and
 * running both belong to the owner thread.
 */
#include "engine/reactive/frame_scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

// Game time is a sum of float deltas: a timer due within a microsecond of now is due now.
void LogTickException(const char* what) {
  Log::Error(std::string("[Observables] Exception in a subscriber: ") + what);
}

}  // namespace

FrameScheduler::FrameScheduler(const Time& time, const Application* application)
    : time_(time), application_(application) {}

Subscription FrameScheduler::Add(Kind kind, double due, double period, Tick tick) {
  assert(owner_.IsCurrent() && "the frame scheduler is main-thread only");
  if (!tick) return {};
  // Disposing only marks the subscription; the entry leaves at the next delivery.
  Subscription subscription([] {});
  // The current frame number is stored so that the frame kinds can wait for a later one. The entry
  // keeps its own copy of the subscription, through which Run() sees a disposal by the caller.
  entries_.push_back({kind, due, period, 0.0, time_.frameCount, 0, std::move(tick), subscription});
  return subscription;
}

Subscription FrameScheduler::After(float seconds, Tick tick) {
  // A negative, NaN or infinite delay counts as 0, which makes the entry due at the next timer
  // run.
  const double delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0;
  return Add(Kind::After, time_.timeAsDouble + delay, 0.0, std::move(tick));
}

namespace {

bool RefusedPeriod(float period) {
  // NaN fails the first comparison and is refused as well. Run() divides by the period, so zero
  // must not get through.
  if (period > 0.f && std::isfinite(period)) return false;
  Log::Error("[Observables] An interval needs a period > 0, got " + std::to_string(period));
  return true;
}

}  // namespace

Subscription FrameScheduler::Every(float period, Tick tick) {
  if (RefusedPeriod(period)) return {};
  return Add(Kind::Every, time_.timeAsDouble + period, period, std::move(tick));
}

Subscription FrameScheduler::EveryInForeground(float period, Tick tick) {
  if (RefusedPeriod(period)) return {};
  // The due time stays 0 because this kind is measured by the entry's elapsed time, not by the
  // game clock.
  return Add(Kind::ForegroundEvery, 0.0, period, std::move(tick));
}

Subscription FrameScheduler::NextFrame(Tick tick) { return Add(Kind::NextFrame, 0.0, 0.0, std::move(tick)); }

Subscription FrameScheduler::EndOfNextFrame(Tick tick) {
  return Add(Kind::EndOfNextFrame, 0.0, 0.0, std::move(tick));
}

std::size_t FrameScheduler::PendingCount() const {
  std::size_t count = 0;
  for (const Entry& e : entries_)
    if (!e.subscription.IsDisposed()) ++count;
  return count;
}

void FrameScheduler::RunTimers() { Run(false); }
void FrameScheduler::RunEndOfFrame() { Run(true); }

void FrameScheduler::Run(bool endOfFrame) {
  assert(owner_.IsCurrent() && "the frame scheduler is main-thread only");
  if (entries_.empty()) return;
  const double now = time_.timeAsDouble;
  // Without an application, every timer run counts as foreground.
  const bool foregroundFrame = !endOfFrame && !(application_ && application_->FrameFollowsBackground());
  const double frameDelta = static_cast<double>(time_.deltaTime);
  // Entries added by a tick wait for the next run.
  const std::size_t end = entries_.size();
  for (std::size_t i = 0; i < end; ++i) {
    Entry& entry = entries_[i];
    if (entry.subscription.IsDisposed()) continue;
    bool due = false;
    switch (entry.kind) {
      case Kind::After:
      case Kind::Every: due = !endOfFrame && now + kDueSlack >= entry.due; break;
      case Kind::ForegroundEvery:
        // The frame in which the entry was added contributes nothing, and a long frame contributes
        // one period at most. With a period of 1.0 and 0.4 elapsed, a delta of 5.0 gives 1.4: one
        // tick, with 0.4 carried over.
        if (foregroundFrame && time_.frameCount > entry.frame) entry.elapsed += std::min(frameDelta, entry.period);
        due = !endOfFrame && entry.elapsed + kDueSlack >= entry.period;
        break;
      // An entry added in frame 10 is first due when the frame count reaches 11, even if a run
      // still follows in frame 10.
      case Kind::NextFrame: due = !endOfFrame && time_.frameCount > entry.frame; break;
      case Kind::EndOfNextFrame: due = endOfFrame && time_.frameCount > entry.frame; break;
    }
    if (!due) continue;
    // Counts start at 0, and the counter moves on before the call, while `entry` is still a valid
    // reference.
    const std::int64_t count = entry.ticks++;
    const bool repeating = entry.kind == Kind::Every || entry.kind == Kind::ForegroundEvery;
    // Skips the periods already missed but keeps to the original grid, so a late run gives one
    // tick, not a burst. Leaving the slack aside, due 1.0, period 1.0 and now 3.5 give floor(2.5)
    // + 1 = 3 steps, so the next due time is 4.0.
    if (entry.kind == Kind::Every)
      entry.due += entry.period * (std::floor((now + kDueSlack - entry.due) / entry.period) + 1.0);
    // At most one period was added since the last tick, so one tick takes what is owed.
    if (entry.kind == Kind::ForegroundEvery) entry.elapsed = std::max(0.0, entry.elapsed - entry.period);
    // Called from locals: a tick may add entries, which moves the list.
    Tick tick = std::move(entry.tick);
    Subscription subscription = entry.subscription;
    // An exception is logged and goes no further, so the remaining entries still run and a
    // repeating entry stays scheduled.
    try {
      tick(count, subscription);
    } catch (const std::exception& e) {
      LogTickException(e.what());
    } catch (...) {
      LogTickException("unknown exception");
    }
    if (repeating && !subscription.IsDisposed()) {
      // Indexed afresh because `entry` may dangle once the tick has added entries. Additions go to
      // the end, so `i` still names the same entry.
      entries_[i].tick = std::move(tick);
    } else {
      // A one-shot is disposed only after its tick, which lets the tick tell whether the
      // subscriber itself disposed it meanwhile.
      subscription.Dispose();
    }
  }
  // Erasing waits until the loop is over, as removal inside it would shift the indices.
  std::erase_if(entries_, [](const Entry& e) { return e.subscription.IsDisposed(); });
}

namespace {

class TimeSource final : public Observable<std::int64_t> {
 public:
  enum class Mode : std::uint8_t { Once, Repeating, ForegroundRepeating };
  TimeSource(float seconds, Mode mode) : seconds_(seconds), mode_(mode) {}

 protected:
  Subscription OnSubscribe(Observer<std::int64_t> observer) override {
    // The engine is looked up on subscribing, not when the source is made, so a source can be
    // created before any engine exists.
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
      Log::Error("[Observables] No engine to deliver on");
      return {};
    }
    if (mode_ == Mode::Once)
      return engine->GetScheduler().After(seconds_, [o = std::move(observer)](std::int64_t n, const Subscription& s) {
        o.Next(n);
        // A subscriber that disposes during Next() gets no completion.
        if (!s.IsDisposed()) o.Completed();
      });
    // Intervals never complete by themselves; they tick until disposed. A period the scheduler
    // refuses gives an empty subscription and no ticks.
    auto next = [o = std::move(observer)](std::int64_t n, const Subscription&) { o.Next(n); };
    if (mode_ == Mode::Repeating) return engine->GetScheduler().Every(seconds_, std::move(next));
    return engine->GetScheduler().EveryInForeground(seconds_, std::move(next));
  }

 private:
  float seconds_;
  Mode mode_;
};

class FrameSource final : public Observable<Unit> {
 public:
  explicit FrameSource(bool endOfFrame) : endOfFrame_(endOfFrame) {}

 protected:
  Subscription OnSubscribe(Observer<Unit> observer) override {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
      Log::Error("[Observables] No engine to deliver on");
      return {};
    }
    auto tick = [o = std::move(observer)](std::int64_t, const Subscription& s) {
      o.Next(Unit{});
      if (!s.IsDisposed()) o.Completed();
    };
    return endOfFrame_ ? engine->GetScheduler().EndOfNextFrame(std::move(tick))
                       : engine->GetScheduler().NextFrame(std::move(tick));
  }

 private:
  bool endOfFrame_;
};

}  // namespace

// Only builds the source; the delay counts from the subscription, and each subscription gets an
// entry of its own.
std::shared_ptr<Observable<std::int64_t>> Observables::Timer(float seconds) {
  return std::make_shared<TimeSource>(seconds, TimeSource::Mode::Once);
}

std::shared_ptr<Observable<std::int64_t>> Observables::Interval(float period) {
  return std::make_shared<TimeSource>(period, TimeSource::Mode::Repeating);
}

std::shared_ptr<Observable<std::int64_t>> Observables::ForegroundInterval(float period) {
  return std::make_shared<TimeSource>(period, TimeSource::Mode::ForegroundRepeating);
}

std::shared_ptr<Observable<Unit>> Observables::NextFrame() { return std::make_shared<FrameSource>(false); }

std::shared_ptr<Observable<Unit>> Observables::EndOfNextFrame() { return std::make_shared<FrameSource>(true); }

}  // namespace engine
