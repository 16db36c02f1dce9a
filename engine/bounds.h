#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box by its centre and half sizes.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};

  Bounds() = default;
  // From the centre and the full size, as the box is usually described.
  Bounds(const glm::vec3& centre, const glm::vec3& size) : center(centre), extents(size * 0.5f) {}

  glm::vec3 Size() const { return extents * 2.f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
