/*
 * Builds shake patterns from a random generator and checks the list of swings: their number, size,
 * turn and fade. At then interpolates through that list, from zero at the start to zero at the
 * end.
 */
#include "engine/tween/shake_pattern.h"

#include <gtest/gtest.h>

#include "engine/random.h"

namespace engine::testing {
namespace {

float Widest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

TEST(ShakePatternTest, SwingsPerSecondStrengthAndFadeOut) {
  Random random(3);
  const ShakePattern steady(random, 0.25f, {0.25f, 0.5f, 0.f}, 100, 90.f, false);
  ASSERT_EQ(steady.Swings().size(), 25u) << "vibrato 100 over 0.25 s";
  EXPECT_EQ(steady.Swings().back(), glm::vec3(0.f));
  // The last swing is the return to zero, so the loop stops before it.
  for (std::size_t i = 0; i + 1 < steady.Swings().size(); ++i) {
    const glm::vec3& s = steady.Swings()[i];
    EXPECT_LE(std::abs(s.x), 0.25f + 1e-6f);
    EXPECT_LE(std::abs(s.y), 0.5f + 1e-6f);
    EXPECT_EQ(s.z, 0.f) << "no strength, no swing";
  }
  EXPECT_EQ(steady.At(0.f), glm::vec3(0.f));
  EXPECT_EQ(steady.At(1.f), glm::vec3(0.f));
  // With 25 swings each takes 1/25 of the way; half of the first slice is halfway from zero to the
  // first swing.
  EXPECT_EQ(steady.At(0.5f / 25.f), steady.Swings()[0] * 0.5f);

  // Each swing turns 180 degrees give or take the randomness away from the last.
  const ShakePattern turning(random, 1.f, glm::vec3(1.f), 20, 90.f, false);
  for (std::size_t i = 1; i + 1 < turning.Swings().size(); ++i)
    EXPECT_LE(glm::dot(turning.Swings()[i], turning.Swings()[i - 1]), 1e-5f);
  const ShakePattern fading(random, 1.f, glm::vec3(1.f), 10, 0.f, true);
  for (std::size_t i = 1; i + 1 < fading.Swings().size(); ++i) {
    EXPECT_LT(Widest(fading.Swings()[i]), Widest(fading.Swings()[i - 1]));
    EXPECT_LT(glm::dot(glm::normalize(fading.Swings()[i]), glm::normalize(fading.Swings()[i - 1])), -0.9999f)
        << "no randomness: straight back";
  }

  Random a(11), b(11);
  const ShakePattern first(a, 0.5f, glm::vec3(0.3f), 20, 45.f, true);
  const ShakePattern second(b, 0.5f, glm::vec3(0.3f), 20, 45.f, true);
  EXPECT_EQ(first.Swings(), second.Swings()) << "the same seed, the same shake";

  // Vibrato times duration is 0 here, yet the pattern keeps two swings.
  const ShakePattern tiny(random, 0.f, glm::vec3(1.f), 0, 90.f, false);
  EXPECT_EQ(tiny.Swings().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
