#pragma once

#include <array>
#include <variant>

#include <glm/glm.hpp>

namespace engine {

// A collider's shape in world space, for overlap tests.
struct WorldSphere {
  glm::vec3 centre{0.f};
  float radius = 0.f;
};
struct WorldBox {
  glm::vec3 centre{0.f};
  // Unit axes of the box and its half extent along each.
  std::array<glm::vec3, 3> axes{glm::vec3(1.f, 0.f, 0.f), glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, 0.f, 1.f)};
  glm::vec3 half{0.f};
};
// The points within `radius` of the segment a-b.
struct WorldCapsule {
  glm::vec3 a{0.f};
  glm::vec3 b{0.f};
  float radius = 0.f;
};
using WorldShape = std::variant<WorldSphere, WorldBox, WorldCapsule>;

// Whether the two shapes share interior points (touching surfaces do not overlap): sphere and capsule tests by
// centre and segment distances, box against box by separating axes, a capsule against a box by the segment's
// nearest approach to the box.
bool Overlaps(const WorldShape& first, const WorldShape& second);

// Distances used by the tests (exposed for them).
float DistancePointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
float DistanceSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);
float DistancePointBox(const glm::vec3& p, const WorldBox& box);

}  // namespace engine
