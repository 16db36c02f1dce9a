/*
 * Draws numbers from one Mersenne twister held by the object. A draw advances its state, so a
 * result depends on the seed and on the draws made before it.
 */
#include "core/random.h"

#include <chrono>
#include <limits>

#include "core/errors.h"

namespace core {

SystemRandom::SystemRandom(std::uint64_t seed) {
  // Both halves of the seed go in; seeding the engine with the plain number would use only the low
  // 32 bits.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  engine_.seed(sequence);
}

SystemRandom::SystemRandom()
    : SystemRandom(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                   static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

int SystemRandom::Next() {
  return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max() - 1)(engine_);
}

int SystemRandom::Next(int max) {
  if (max < 0) throw ArgumentError("'maxValue' must be greater than zero.");
  // A distribution from 0 to -1 would be undefined, so a max of 0 is answered without drawing.
  return max == 0 ? 0 : std::uniform_int_distribution<int>(0, max - 1)(engine_);
}

int SystemRandom::Next(int min, int max) {
  if (min > max) throw ArgumentError("'minValue' cannot be greater than maxValue.");
  if (min == max) return min;
  return static_cast<int>(std::uniform_int_distribution<long long>(min, static_cast<long long>(max) - 1)(engine_));
}

double SystemRandom::NextDouble() {
  // 53 random bits over 2^53: always below 1 (a canonical real distribution can round up to 1).
  std::uint64_t high = engine_() >> 5;
  // high has 27 bits and low has 26. 67108864 is 2^26, so they join without overlap, and the
  // largest result is (2^53 - 1) / 2^53.
  std::uint64_t low = engine_() >> 6;
  return static_cast<double>(high * 67108864u + low) / 9007199254740992.0;
}

}  // namespace core
