#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::nav {

// The outcome of a cast along the mesh surface.
struct NavMeshRaycastHit {
  // The cast stopped at an edge of the mesh before reaching its end.
  bool blocked = false;
  // Where it stopped (the end when not blocked), at the mesh's height there.
  glm::vec3 position{0.f};
  // The normal of the edge that stopped it, level and pointing back into the mesh; zero when not blocked.
  glm::vec3 normal{0.f};
};

// Queries over the navigation meshes of the current engine's loaded scenes (one per scene with surfaces,
// built by Recast and asked through Detour). Area masks take area i as bit i; only the low 16 bits count,
// and kAllAreas is every area. The engine is left-handed and Detour right-handed: positions cross the
// boundary with z negated (and triangle winding flipped). Main thread only.
class NavMesh {
 public:
  static constexpr int kAllAreas = -1;

  // Casts from the mesh point nearest `from` towards `to` along the surface (in plan; the heights follow the
  // mesh). No mesh near `from`: blocked at `from`, normal zero.
  static NavMeshRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask);
  // The nearest mesh point within maxDistance (in 3D) of `point`, or none.
  static std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance, int areaMask);
  // The corners of the shortest way from `from` to `to` (both taken to their nearest mesh points), start and
  // end included; false and no corners when either end is off the mesh or no way joins them.
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, std::vector<glm::vec3>& corners);

  // Whether the scene has a built mesh now (building what is due first).
  static bool HasMesh(const Scene& scene);
  // The polygons of the scene's mesh (0 without one), for tests and benchmarks.
  static int PolygonCount(const Scene& scene);
};

}  // namespace engine::nav
