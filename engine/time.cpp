/*
 * Measures real time in seconds since the clock object was constructed.
 */
#include "engine/time.h"

#include <thread>

namespace engine {

SteadyClock::SteadyClock() : origin_(std::chrono::steady_clock::now()) {}

double SteadyClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void SteadyClock::WaitUntil(double seconds) {
  // Adding origin_ turns the seconds back into an absolute time point; one already past makes
  // sleep_until return without waiting.
  const auto deadline = origin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
  std::this_thread::sleep_until(deadline);
}

}  // namespace engine
