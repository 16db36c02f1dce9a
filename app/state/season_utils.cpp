#include "app/state/season_utils.h"

#include <cstdint>

#include "engine/log.h"

namespace app {

bool SeasonUtils::IsSeasonOn(const Season* season) {
  if (!season) return false;
  return GetSeasonBorder(season, Border::NextEnd) <= GetSeasonBorder(season, Border::NextStart);
}

core::DateTime SeasonUtils::GetSeasonBorder(const Season* season, Border border) {
  if (!season) return core::DateTime::MaxValue();
  if (border == Border::PrevEnd || border == Border::NextEnd) {
    return GetBorderTime(season->EndTime, season->EndDay, border);
  }
  return GetBorderTime(season->StartTime, season->StartDay, border);
}

core::DateTime SeasonUtils::GetBorderTime(core::TimeSpan time, core::DayOfWeek day, Border border) {
  // A negative span has negative components, which no moment ever matches.
  if (time.Hours() < 0 || time.Minutes() < 0 || core::ToInt(day) < 0 || core::ToInt(day) > 6) {
    engine::Log::Error("[SeasonUtils] Season border " + time.ToString() + " on day " + core::EnumToString(day) +
                       " can never be reached");
    return core::DateTime::MaxValue();
  }
  // The walk's result in closed form (it was a walk in single steps, over a thousand per call, asked every
  // frame): the walk rounds to the whole minute in its direction, keeping the ticks below a millisecond,
  // and then moves to the nearest minute of the week with that weekday, hour and minute.
  constexpr std::int64_t kMinutesPerWeek = 7 * 24 * 60;
  constexpr std::int64_t kMsPerMinute = 60'000;
  const bool forward = GetTimeStep(border) > 0;
  const std::int64_t ticks = core::DeviceClock::UtcNow().Ticks();
  const std::int64_t belowMs = ticks % core::TimeSpan::TicksPerMillisecond;
  const std::int64_t ms = ticks / core::TimeSpan::TicksPerMillisecond;
  std::int64_t minutes = ms / kMsPerMinute + (forward && ms % kMsPerMinute != 0 ? 1 : 0);
  // 0001-01-01 was a Monday: day n is weekday (n + 1) mod 7, Sunday 0.
  const std::int64_t weekMinute = ((minutes / (24 * 60) + 1) % 7) * 24 * 60 + minutes % (24 * 60);
  const std::int64_t target = std::int64_t{core::ToInt(day)} * 24 * 60 + time.Hours() * 60 + time.Minutes();
  minutes += forward ? (target - weekMinute + kMinutesPerWeek) % kMinutesPerWeek
                     : -((weekMinute - target + kMinutesPerWeek) % kMinutesPerWeek);
  const std::int64_t result = minutes * core::TimeSpan::TicksPerMinute + belowMs;
  if (minutes < 0 || result > core::DateTime::MaxTicks) return core::DateTime::MaxValue();
  return core::DateTime(result, core::DateTimeKind::Utc);
}

int SeasonUtils::GetTimeStep(Border border) {
  return border == Border::PrevStart || border == Border::PrevEnd ? -1 : 1;
}

bool SeasonUtils::IsBorderStart(Border border) { return border == Border::PrevStart || border == Border::NextStart; }

}  // namespace app
