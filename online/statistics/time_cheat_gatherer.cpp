/*
 * Logs a clock change with its delta as text, but only between Init and Dispose, while _context is
 * set.
 */
#include "online/statistics/time_cheat_gatherer.h"

#include <string>

#include "online/statistics/statistics_service.h"

namespace online {

void TimeCheatGatherer::OnTimeCheating(std::int64_t delta) {
  if (_context) _context->LogEvent("TimeCheat", {{"delta", std::to_string(delta)}});
}

}  // namespace online
