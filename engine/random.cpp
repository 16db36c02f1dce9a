#include "engine/random.h"

#include <algorithm>
#include <utility>

namespace engine {

Random::Random(std::uint32_t seed) { SetSeed(seed); }

void Random::SetSeed(std::uint32_t seed) {
  // Spread the seed over the four words with a linear congruential step, as xorshift needs a non-zero state.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

std::uint32_t Random::Next() {
  const std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Reject the top sliver of the range that would make low values more likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  std::uint32_t r;
  do r = Next();
  while (r >= limit);
  return r % bound;
}

float Random::Value() {
  constexpr std::uint32_t kMask = 0x7FFFFFu;
  return static_cast<float>(Next() & kMask) / static_cast<float>(kMask);
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
  const float r = min + (max - min) * Value();
  // Rounding may step just past an end; the range is inclusive, so pull it back in.
  return min <= max ? std::clamp(r, min, max) : std::clamp(r, max, min);
}

}  // namespace engine
