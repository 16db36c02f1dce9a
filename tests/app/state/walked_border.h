#pragma once

#include "app/state/season_utils.h"
#include "core/date_time.h"

namespace app::testing {

// The walk the season borders were first found by, step by step from the device clock: the oracle of
// SeasonUtils::GetBorderTime's closed form, and its reference in the benchmark.
inline core::DateTime WalkedBorder(core::TimeSpan time, core::DayOfWeek day, SeasonUtils::Border border) {
  const int step = SeasonUtils::GetTimeStep(border);
  core::DateTime moment = core::DeviceClock::UtcNow();
  while (moment.Millisecond() != 0) moment = moment.AddMilliseconds(step);
  while (moment.Second() != 0) moment = moment.AddSeconds(step);
  while (moment.Minute() != time.Minutes()) moment = moment.AddMinutes(step);
  while (moment.Hour() != time.Hours()) moment = moment.AddHours(step);
  while (moment.DayOfWeek() != day) moment = moment.AddDays(step);
  return moment;
}

}  // namespace app::testing
