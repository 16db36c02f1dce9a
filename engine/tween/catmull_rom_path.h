#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A uniform Catmull-Rom curve through points in order, walked at constant speed: a fraction of the way is a
// fraction of the curve's length, measured with `resolution` chords per segment. The end tangents come
// from a mirrored point before the first and after the last point.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // At least one point; resolution < 1 counts as 1.
  CatmullRomPath(std::vector<glm::vec3> points, int resolution);

  // The point at fraction t of the length (t clamped to [0, 1]); exactly the first and last points at 0 and 1.
  glm::vec3 Evaluate(float t) const;
  float Length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
  // The measured length from the first point to point `index` (clamped to the last).
  float LengthAt(std::size_t index) const {
    if (lengths_.empty()) return 0.f;
    return lengths_[std::min(index * static_cast<std::size_t>(resolution_), lengths_.size() - 1)];
  }
  const std::vector<glm::vec3>& Points() const { return points_; }

 private:
  glm::vec3 OnSegment(std::size_t segment, float u) const;

  std::vector<glm::vec3> points_;
  int resolution_ = 1;
  // Cumulative chord length at each sample; sample k is segment k / resolution at u = (k % resolution) / resolution.
  std::vector<float> lengths_;
};

}  // namespace engine
