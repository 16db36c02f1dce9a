/*
 * Holds one generator for the whole process, made on first use and handed back to the caller when
 * it is replaced.
 */
#include "core/random_utils.h"

namespace core {
namespace {

std::unique_ptr<IRandom>& Shared() {
  static std::unique_ptr<IRandom> generator;
  return generator;
}

}  // namespace

IRandom& RandomUtils::Random() {
  auto& generator = Shared();
  if (!generator) generator = std::make_unique<SystemRandom>();
  return *generator;
}

std::unique_ptr<IRandom> RandomUtils::SetGenerator(std::unique_ptr<IRandom> generator) {
  // Null when no generator has been made or installed yet.
  auto previous = std::move(Shared());
  Shared() = generator ? std::move(generator) : std::make_unique<SystemRandom>();
  return previous;
}

}  // namespace core
