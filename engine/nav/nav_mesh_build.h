#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh_surface.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav::detail {

// A built navigation mesh with its query object.
struct BuiltMesh {
  BuiltMesh();
  ~BuiltMesh();
  BuiltMesh(const BuiltMesh&) = delete;
  BuiltMesh& operator=(const BuiltMesh&) = delete;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int polygons = 0;
};

// A box cut out of the ground, in world space: its eight corners.
struct ObstacleBox {
  glm::vec3 corners[8];
};

// What one scene's mesh is built from, in engine (world) coordinates.
struct BuildInput {
  std::vector<glm::vec3> vertices;
  // Three per triangle, front face up.
  std::vector<int> triangles;
  // One per triangle, 0..15.
  std::vector<int> areas;
  std::vector<ObstacleBox> obstacles;
  NavMeshBuildSettings settings;
};

// The mesh, or null with the reason in `error`.
std::unique_ptr<BuiltMesh> Build(const BuildInput& input, std::string& error);

// Between the engine's left-handed coordinates and Detour's right-handed ones: z changes sign.
inline glm::vec3 ToDetour(const glm::vec3& p) { return {p.x, p.y, -p.z}; }
inline glm::vec3 FromDetour(const float* p) { return {p[0], p[1], -p[2]}; }

}  // namespace engine::nav::detail
