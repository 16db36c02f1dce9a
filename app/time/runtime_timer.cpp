/*
 * Keeps one-shot deadlines in a list and fires the overdue ones from Update. Invoke and Cancel
 * find an entry by a linear search that compares callbacks. Nothing fires between Update calls, so
 * a callback can be late by as much as the gap between them.
 */
#include "app/time/runtime_timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/time/injected.h"
#include "core/errors.h"

namespace app {
namespace {

// Seconds to whole milliseconds, rounded half away from zero, as the clock's AddSeconds does.
core::TimeSpan DelayToSpan(float delay) {
  const double milliseconds = static_cast<double>(delay) * 1000.0;
  constexpr double kLimit = static_cast<double>(core::DateTime::MaxTicks / core::TimeSpan::TicksPerMillisecond);
  // Written as a negation so that NaN, which fails every comparison, is rejected too. It must
  // precede the cast, which is undefined for a double outside the integer's range.
  if (!(std::fabs(milliseconds) <= kLimit)) throw core::ArgumentError("Value to add was out of range.");
  // The cast truncates toward zero, so half is added away from zero first: 1.5 becomes 2 and -1.5
  // becomes -2.
  const auto rounded = static_cast<std::int64_t>(milliseconds + (milliseconds >= 0 ? 0.5 : -0.5));
  return core::TimeSpan(rounded * core::TimeSpan::TicksPerMillisecond);
}

}  // namespace

void RuntimeTimer::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  core::di::Injectable::DeclareDependencies(d);
}

std::vector<RuntimeTimer::Pending>::iterator RuntimeTimer::Find(const TimerCallback& callback) {
  return std::find_if(pending_.begin(), pending_.end(),
                      [&](const Pending& pending) { return pending.callback == callback; });
}

void RuntimeTimer::Cancel(const TimerCallback& callback) {
  if (auto it = Find(callback); it != pending_.end()) pending_.erase(it);
}

void RuntimeTimer::Invoke(TimerCallback callback, float delay) {
  // Computed before the list is touched, so a rejected delay leaves an earlier deadline in force.
  const core::DateTime deadline =
      Injected(CurrentTimeProvider, "RuntimeTimer", "CurrentTimeProvider").CurrentTimeUtc() + DelayToSpan(delay);
  if (auto it = Find(callback); it != pending_.end()) {
    it->deadline = deadline;
  } else {
    pending_.push_back({std::move(callback), deadline});
  }
}

void RuntimeTimer::Update() {
  const core::DateTime now = Injected(CurrentTimeProvider, "RuntimeTimer", "CurrentTimeProvider").CurrentTimeUtc();

  // Taken out of the member while the pass runs, so that an Update called from a callback has its own.
  std::vector<TimerCallback> due;
  due.swap(due_);
  // A destructor hands the buffer back even when a callback throws. If a nested Update has already
  // returned one, the larger is kept.
  struct GiveBack {
    std::vector<TimerCallback>& due;
    std::vector<TimerCallback>& member;
    ~GiveBack() {
      due.clear();
      if (due.capacity() > member.capacity()) member.swap(due);
    }
  } giveBack{due, due_};

  // Copied out first because callbacks may call Invoke or Cancel, which would invalidate a loop
  // over the pending list.
  for (const Pending& pending : pending_)
    if (pending.deadline < now) due.push_back(pending.callback);
  for (const TimerCallback& callback : due) {
    Cancel(callback);
    if (callback) callback();
  }
}

}  // namespace app
