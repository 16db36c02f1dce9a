/*
 * Turns a list of points into a smooth curve that can be walked at even speed. The constructor
 * samples the curve once and keeps the running chord length at each sample. Evaluate searches that
 * table to turn a fraction of the length into a segment and a local parameter, and OnSegment
 * computes the point for both. With fewer than two points the table stays empty, so Evaluate
 * answers those cases before it reads it.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(resolution, 1)) {
  if (points_.size() < 2) return;
  const std::size_t segments = points_.size() - 1;
  // One entry per step plus the leading zero: 3 points at resolution 4 give 2 * 4 + 1 = 9.
  lengths_.reserve(segments * static_cast<std::size_t>(resolution_) + 1);
  lengths_.push_back(0.f);
  glm::vec3 previous = points_.front();
  for (std::size_t s = 0; s < segments; ++s)
    for (int k = 1; k <= resolution_; ++k) {
      const glm::vec3 p = OnSegment(s, static_cast<float>(k) / static_cast<float>(resolution_));
      lengths_.push_back(lengths_.back() + glm::length(p - previous));
      previous = p;
    }
}

glm::vec3 CatmullRomPath::OnSegment(std::size_t segment, float u) const {
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : p1 + (p1 - p2);
  const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 + (p2 - p1);
  const float u2 = u * u;
  const float u3 = u2 * u;
  // The weights make u = 0 give p1 and u = 1 give p2, so neighbouring segments meet at their
  // shared point.
  return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::Evaluate(float t) const {
  if (points_.empty()) return glm::vec3(0.f);
  // Written as a negation so that NaN also ends here.
  if (!(t > 0.f)) return points_.front();
  if (t >= 1.f || points_.size() < 2) return points_.back();
  const float total = lengths_.back();
  // All samples coincide, so there is no length to divide up.
  if (total <= 0.f) return points_.back();
  const float distance = t * total;
  // The first sample at or beyond the distance; the one before it starts the chord the distance falls on.
  const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
  const std::size_t sample = static_cast<std::size_t>(it - lengths_.begin());
  const float before = lengths_[sample - 1];
  const float chord = lengths_[sample] - before;
  const float within = chord > 0.f ? (distance - before) / chord : 0.f;
  const float step = static_cast<float>(sample - 1) + within;
  // Step can reach the very last sample: with 3 points at resolution 4, step 8 gives 8 / 4 = 2,
  // which is held at segment 1, and u becomes (8 - 4) / 4 = 1.
  const std::size_t segment =
      std::min(static_cast<std::size_t>(step) / static_cast<std::size_t>(resolution_), points_.size() - 2);
  const float u = (step - static_cast<float>(segment * static_cast<std::size_t>(resolution_))) /
                  static_cast<float>(resolution_);
  return OnSegment(segment, std::clamp(u, 0.f, 1.f));
}

}  // namespace engine
