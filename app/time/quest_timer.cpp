/*
 * Computes the next daily refresh from the game clock and schedules the event's handlers on the
 * runtime timer. An overdue refresh raises the event at once and sets no timer, so a later refresh
 * needs another ActivateGenerator call.
 */
#include "app/time/quest_timer.h"

#include "app/time/injected.h"

namespace app {

core::DateTime QuestTimer::UpdateTime() {
  const core::DateTime now = Injected(CurrentTimeProvider, "QuestTimer", "CurrentTimeProvider").CurrentTimeUtc();
  core::DateTime next(now.Year(), now.Month(), now.Day(), Hour, Minute, 0);
  // With 05:00 set, a call at 04:59 gives today's 05:00, while one at exactly 05:00 gives
  // tomorrow's.
  if (next <= now) next = next.AddDays(1);
  return next;
}

void QuestTimer::ActivateGenerator(core::DateTime lastUpdate) {
  ICurrentTimeProvider& clock = Injected(CurrentTimeProvider, "QuestTimer", "CurrentTimeProvider");
  if (clock.CurrentTimeUtc() - lastUpdate >= core::TimeSpan::FromDays(1)) {
    OnUpdateQuests.Raise();
    return;
  }
  const core::DateTime next = UpdateTime();
  const auto seconds = static_cast<float>((next - clock.CurrentTimeUtc()).TotalSeconds());
  Injected(Timer, "QuestTimer", "Timer").Invoke(TimerCallback::Of(OnUpdateQuests), seconds);
}

void QuestTimer::StopGenerator() { Injected(Timer, "QuestTimer", "Timer").Cancel(TimerCallback::Of(OnUpdateQuests)); }

void QuestTimer::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("Timer", Timer);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace app
