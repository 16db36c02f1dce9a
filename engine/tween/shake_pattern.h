#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Random;

// The offsets of a shake, drawn once: `vibrato` swings per second, each turning away from the previous one
// by 180 degrees give or take up to `randomness` degrees and reaching `strength` on each axis (shrinking to
// nothing over the shake with fadeOut), the last one back at zero.
class ShakePattern {
 public:
  ShakePattern() = default;
  ShakePattern(Random& random, float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut);

  // The offset at fraction t of the shake: zero at 0 and at 1, straight lines between the swings.
  glm::vec3 At(float t) const;
  const std::vector<glm::vec3>& Swings() const { return swings_; }

 private:
  // swings_[i] is reached at fraction (i + 1) / swings_.size(); the last is zero.
  std::vector<glm::vec3> swings_;
};

}  // namespace engine
