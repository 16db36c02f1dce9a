#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets.h"
#include "engine/behaviour.h"

namespace engine::nav {

// Walkable triangles as a data asset: {"vertices": [[x, y, z], ...], "indices": [i0, i1, i2, ...]}.
class NavMeshData final : public DataAsset {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

 protected:
  void DeclareFields(FieldSink& f) override;
};

// The settings a scene's navigation mesh is built with, in world units and degrees.
struct NavMeshBuildSettings {
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  float agentRadius = 0.f;
  float agentHeight = 2.f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.f;

  void DeclareFields(FieldSink& f);
};

// Walkable ground of a scene: triangles in the node's space (given here, or a referenced NavMeshData) in one
// area (0..15), front face up (clockwise seen from above). At the end of a scene's creation batch (or at the
// first query after a change) every enabled surface of the scene goes into the scene's one navigation mesh,
// built with the settings of its first surface; the mesh goes with the scene. See engine/nav/nav_mesh.h.
class NavMeshSurface final : public Behaviour {
 public:
  static constexpr int kAreaCount = 16;

  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  AssetRef<NavMeshData> mesh;
  int area = 0;
  NavMeshBuildSettings settings;

  // The triangles to build from: the referenced data when set, else the surface's own.
  const std::vector<glm::vec3>& Vertices() const;
  const std::vector<int>& Indices() const;

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

// A box cut out of the walkable ground of its scene's navigation mesh (a bench, a shelter): the ground under
// and around it (by the agent radius) is not walkable. `center` and `size` in the node's space.
class NavMeshObstacle final : public Behaviour {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::nav
