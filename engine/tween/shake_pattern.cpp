/*
 * Draws a random shake once as a list of offsets and plays it back by moving in straight lines
 * between them. The constructor makes each direction by reversing the previous one and turning it
 * about a random axis, and closes the list with zero. At then only reads the list, so the same
 * fraction gives the same offset each time.
 */
#include "engine/tween/shake_pattern.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/random.h"
#include "engine/vector_math.h"

namespace engine {
namespace {

// Points outside the unit ball are thrown away so that the cube's corners are not favoured, and
// very short ones so that the division stays well scaled. After 16 misses a fixed direction is
// used.
glm::vec3 RandomDirection(Random& random) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const glm::vec3 v(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
    const float length = glm::length(v);
    if (length > 0.1f && length <= 1.f) return v / length;
  }
  return kRight;
}

}  // namespace

ShakePattern::ShakePattern(Random& random, float duration, const glm::vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
  // At least two entries: one real swing and the closing zero. A vibrato of 10 over 0.5 s gives 5.
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 0)) *
                                                            std::max(duration, 0.f))));
  randomness = std::clamp(randomness, 0.f, 180.f);
  swings_.reserve(static_cast<std::size_t>(count));
  glm::vec3 direction = RandomDirection(random);
  for (int i = 0; i + 1 < count; ++i) {
    // With 5 entries the four swings are scaled by 1, 0.75, 0.5 and 0.25.
    const float scale = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
    swings_.push_back(direction * strength * scale);
    // Swing back across, turned about an axis at right angles to the last swing.
    glm::vec3 axis = Normalized(glm::cross(direction, RandomDirection(random)));
    // Parallel directions have a zero cross product and give no axis, so fixed vectors stand in.
    if (axis == glm::vec3(0.f)) axis = Normalized(glm::cross(direction, kUp));
    if (axis == glm::vec3(0.f)) axis = kForward;
    const float turn = glm::radians(random.Range(-randomness, randomness));
    direction = Normalized(glm::angleAxis(turn, axis) * -direction);
    if (direction == glm::vec3(0.f)) direction = kRight;
  }
  swings_.push_back(glm::vec3(0.f));
}

glm::vec3 ShakePattern::At(float t) const {
  if (swings_.empty() || !(t > 0.f) || t >= 1.f) return glm::vec3(0.f);
  // With 5 entries, t = 0.5 gives position 2.5: halfway from swings_[1] to swings_[2].
  const float position = t * static_cast<float>(swings_.size());
  const std::size_t index = std::min(static_cast<std::size_t>(position), swings_.size() - 1);
  const glm::vec3 from = index == 0 ? glm::vec3(0.f) : swings_[index - 1];
  const float within = position - static_cast<float>(index);
  return from + (swings_[index] - from) * within;
}

}  // namespace engine
