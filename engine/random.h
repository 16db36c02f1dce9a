#pragma once

#include <cstdint>

namespace engine {

// The engine's pseudo-random source (xorshift128). One per engine; tests set the seed.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0);

  void SetSeed(std::uint32_t seed);

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform integer in [min, max); min == max gives min; min > max draws from [max, min).
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::uint32_t Next();
  // Unbiased draw in [0, bound) for bound > 0.
  std::uint32_t Below(std::uint32_t bound);

  std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
