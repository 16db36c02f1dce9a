#include "app/state/season_utils.h"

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
  const int step = GetTimeStep(border);
  core::DateTime moment = core::DeviceClock::UtcNow();
  while (moment.Millisecond() != 0) moment = moment.AddMilliseconds(step);
  while (moment.Second() != 0) moment = moment.AddSeconds(step);
  while (moment.Minute() != time.Minutes()) moment = moment.AddMinutes(step);
  while (moment.Hour() != time.Hours()) moment = moment.AddHours(step);
  while (moment.DayOfWeek() != day) moment = moment.AddDays(step);
  return moment;
}

int SeasonUtils::GetTimeStep(Border border) {
  return border == Border::PrevStart || border == Border::PrevEnd ? -1 : 1;
}

bool SeasonUtils::IsBorderStart(Border border) { return border == Border::PrevStart || border == Border::NextStart; }

}  // namespace app
