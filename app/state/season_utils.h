#pragma once

#include "app/state/season_records.h"
#include "core/date_time.h"
#include "core/enum_info.h"

namespace app {

// Calendar arithmetic of the weekly seasons. It walks from the device's UTC clock, not the game clock.
struct SeasonUtils {
#define GLIMMER_SEASON_BORDER(X) X(PrevStart, 0) X(PrevEnd, 1) X(NextStart, 2) X(NextEnd, 3)
  GLIMMER_NESTED_ENUM(Border, GLIMMER_SEASON_BORDER)

  // False without a season; else whether the next end is not later than the next start.
  static bool IsSeasonOn(const Season* season);
  // The largest date-time without a season; else the border at the season's end (PrevEnd, NextEnd) or start.
  static core::DateTime GetSeasonBorder(const Season* season, Border border);
  // The previous or next moment at which the week reaches `day` at `time` (hours and minutes): where a walk
  // from now in single milliseconds, seconds, minutes, hours and days would stop (the ticks below a
  // millisecond kept), computed in closed form. A time of day or weekday that the walk could never reach
  // logs an error and gives the largest date-time.
  static core::DateTime GetBorderTime(core::TimeSpan time, core::DayOfWeek day, Border border);
  static int GetTimeStep(Border border);
  static bool IsBorderStart(Border border);
};

}  // namespace app
