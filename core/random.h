#pragma once

#include <cstdint>
#include <random>

namespace core {

// A pseudo-random generator with four uniform draws.
class IRandom {
 public:
  virtual ~IRandom() = default;
  // 0 to 2147483646.
  virtual int Next() = 0;
  // 0 to max - 1 (0 when max is 0); ArgumentError for a negative max.
  virtual int Next(int max) = 0;
  // min to max - 1; min when they are equal; ArgumentError when min > max.
  virtual int Next(int min, int max) = 0;
  // 0 inclusive to 1 exclusive.
  virtual double NextDouble() = 0;
};

// The generator the game uses: a Mersenne twister.
class SystemRandom final : public IRandom {
 public:
  explicit SystemRandom(std::uint64_t seed);
  // Seeded from the clock.
  SystemRandom();

  int Next() override;
  int Next(int max) override;
  int Next(int min, int max) override;
  double NextDouble() override;

 private:
  std::mt19937 engine_;
};

}  // namespace core
