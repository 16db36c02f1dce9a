#pragma once

#include <cstdint>

#include "core/date_time.h"

namespace shops {

// The shops' daily refresh: midnight at the start of now's UTC day, plus one day, plus the refresh hour. At
// 00:10 with hour 4 that is 04:00 of the next day, not of the same day.
inline core::DateTime NextRefreshMoment(core::DateTime nowUtc, std::int32_t refreshHourUtc) {
  return nowUtc.Date().AddDays(1).AddHours(refreshHourUtc);
}

}  // namespace shops
