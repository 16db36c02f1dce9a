#pragma once

#include <memory>
#include <vector>

#include "app/time/current_time_provider.h"
#include "app/time/timer_callback.h"
#include "core/date_time.h"
#include "core/di/injectable.h"

namespace app {

// One-shot timers on the game clock, keyed by their callback: a callback is pending at most once.
class IRuntimeTimer {
 public:
  virtual ~IRuntimeTimer() = default;
  // Removes the callback's deadline, if it has one.
  virtual void Cancel(const TimerCallback& callback) = 0;
  // The callback's deadline becomes the game clock's now plus `delay` seconds (rounded to the
  // millisecond), replacing an earlier one. A delay that leaves the clock's range throws core::ArgumentError.
  virtual void Invoke(TimerCallback callback, float delay) = 0;
  // Fires the due callbacks.
  virtual void Update() = 0;
};

// The container's one-shot timers. Update collects, in scheduling order, every callback whose deadline is
// strictly earlier than now; each is then removed (if still pending) and called, even when a callback
// before it in the same pass cancelled it, and also when one scheduled it again (that new deadline is
// dropped). Callbacks scheduled during the pass wait for the next Update. A callback that throws ends the
// pass: the exception leaves Update, and the collected callbacks after it stay pending for the next Update.
// A callback scheduled again while pending keeps its place in the order; a new one goes last.
class RuntimeTimer : public core::di::Injectable, public IRuntimeTimer {
 public:
  std::shared_ptr<ICurrentTimeProvider> CurrentTimeProvider;

  void Cancel(const TimerCallback& callback) override;
  void Invoke(TimerCallback callback, float delay) override;
  void Update() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  struct Pending {
    TimerCallback callback;
    core::DateTime deadline;
  };
  std::vector<Pending>::iterator Find(const TimerCallback& callback);

  std::vector<Pending> pending_;
  // Reused by every pass, so that a pass allocates nothing while nothing is due.
  std::vector<TimerCallback> due_;
};

}  // namespace app
