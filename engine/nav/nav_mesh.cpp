/*
 * Keeps one navigation mesh per scene and answers raycast, nearest-point and path queries on it.
 * Enabling or disabling a surface or obstacle updates NavigationModule's lists and marks the scene
 * dirty; BuildDue does the building later, at the Start phase or just before a query. BuildScene
 * gathers world-space geometry and hands it to detail::Build. Queries use FindNearest to turn a
 * point into a mesh and a polygon, then ask Detour from there, converting coordinates on the way
 * in and out.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/engine_module.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_build.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine::nav {
namespace {

using detail::BuiltMesh;
using detail::FromDetour;
using detail::ToDetour;

// Sizes the fixed arrays of the queries: polygons crossed by a cast or a path, and corners of a
// path.
constexpr int kMaxPathPolygons = 256;
// How far around a cast's start its polygon is looked for.
constexpr float kStartExtent = 2.f;

// The scenes' surfaces, obstacles and meshes of one engine. A scene whose surfaces or obstacles changed is
// built again before the next query, or at the next frame's start phase, whichever comes first.
struct NavigationModule {
  static constexpr const char* kName = "Navigation";
  static constexpr std::array<FramePhase, 1> kPhases{FramePhase::Start};

  // One scene's entry. The Ref tells whether the scene still lives; the raw key is just compared,
  // never dereferenced. A null mesh with dirty set means the first build is still due.
  struct SceneMesh {
    Ref<Scene> scene;
    const Scene* key = nullptr;
    std::unique_ptr<BuiltMesh> mesh;
    bool dirty = true;
  };

  explicit NavigationModule(Engine&) {}
  void Step(FramePhase) { BuildDue(); }

  void MarkDirty(Scene* scene) {
    if (!scene) return;
    // Dead scenes go first: a new scene may be allocated at a dead one's address, and the key
    // comparison below would then match the stale entry.
    std::erase_if(scenes, [](const SceneMesh& entry) { return !entry.scene.IsAlive(); });
    for (SceneMesh& entry : scenes) {
      if (entry.key == scene) {
        entry.dirty = true;
        return;
      }
    }
    scenes.push_back(SceneMesh{Ref<Scene>::FromThis(scene), scene, nullptr, true});
  }

  // Builds each dirty scene once, however many surfaces and obstacles changed since the last call.
  // Dead entries are dropped before the loop, which dereferences the scene without a check.
  void BuildDue() {
    std::erase_if(scenes, [](const SceneMesh& entry) { return !entry.scene.IsAlive(); });
    for (SceneMesh& entry : scenes) {
      if (!entry.dirty) continue;
      entry.dirty = false;
      entry.mesh = BuildScene(*entry.scene.Get());
    }
    // A scene whose build gave no mesh is forgotten, so its error is logged once and not on every
    // frame or query. The next MarkDirty adds it again.
    std::erase_if(scenes, [](const SceneMesh& entry) { return !entry.mesh && !entry.dirty; });
  }

  std::unique_ptr<BuiltMesh> BuildScene(Scene& scene);

  // The built meshes, after building what is due.
  template <class F>
  void ForEachMesh(F&& f) {
    BuildDue();
    for (SceneMesh& entry : scenes)
      if (entry.mesh) f(*entry.mesh);
  }

  ModuleMembers<NavMeshSurface> surfaces;
  ModuleMembers<NavMeshObstacle> obstacles;
  std::vector<SceneMesh> scenes;
};

// Null when there is no current engine or it has no navigation module; the queries then answer as
// if there were no mesh.
NavigationModule* FindModule() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindModule<NavigationModule>() : nullptr;
}

// Checks one surface's triangles and adds them in world space; the reason when they are unusable.
std::string AddSurface(const NavMeshSurface& surface, detail::BuildInput& input) {
  // The returned reason is worded to follow the node's path in BuildScene's log line, hence its
  // leading verb. On failure the input may be partly filled, and BuildScene drops it whole.
  const auto& vertices = surface.Vertices();
  const auto& indices = surface.Indices();
  if (indices.empty() || indices.size() % 3 != 0)
    return "has " + std::to_string(indices.size()) + " triangle indices, not a positive multiple of 3";
  // An area becomes one bit of a polygon's 16-bit flags, which limits its range.
  if (surface.area < 0 || surface.area >= NavMeshSurface::kAreaCount)
    return "has area " + std::to_string(surface.area) + ", outside 0..15";
  const Transform& transform = surface.GetTransform();
  // Surfaces share one vertex list, so each surface's indices are shifted by the vertices already
  // there: with 4 present, its index 0 becomes 4.
  const int base = static_cast<int>(input.vertices.size());
  for (const glm::vec3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "has a vertex that is not finite";
    input.vertices.push_back(transform.TransformPoint(v));
  }
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      const int index = indices[i + k];
      if (index < 0 || index >= static_cast<int>(vertices.size()))
        return "has index " + std::to_string(index) + " out of range of its " + std::to_string(vertices.size()) +
               " vertices";
    }
    const glm::vec3& a = input.vertices[static_cast<std::size_t>(base + indices[i])];
    const glm::vec3& b = input.vertices[static_cast<std::size_t>(base + indices[i + 1])];
    const glm::vec3& c = input.vertices[static_cast<std::size_t>(base + indices[i + 2])];
    // The cross product's length is twice the triangle's area. It is measured in world space, so a
    // triangle that its node's scale flattens to a line is refused as well.
    if (glm::length(glm::cross(b - a, c - a)) <= 1e-8f)
      return "has a degenerate triangle (" + std::to_string(i / 3) + ")";
    input.triangles.insert(input.triangles.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    // Exactly one area per triangle: Build reads areas by triangle number.
    input.areas.push_back(surface.area);
  }
  return {};
}

// Merges the scene's active surfaces into one input and builds it. Null without an error means
// there is no active surface; one unusable surface costs the scene its whole mesh, so that a gap
// in the ground does not go unnoticed.
std::unique_ptr<BuiltMesh> NavigationModule::BuildScene(Scene& scene) {
  detail::BuildInput input;
  const NavMeshSurface* first = nullptr;
  std::string failure;
  const NavMeshSurface* failed = nullptr;
  // The module's lists span all scenes of the engine, hence the scene test. ForEach is not broken
  // off after a failure; the remaining surfaces are just skipped, which keeps the first reason for
  // the log.
  surfaces.ForEach([&](NavMeshSurface& surface) {
    if (failed || !surface.IsActiveAndEnabled() || surface.GetNode().GetScene() != &scene) return;
    if (!first) {
      first = &surface;
      // One mesh has one set of build settings: those of the first active surface visited count,
      // and the others' are not read.
      input.settings = surface.settings;
    }
    failure = AddSurface(surface, input);
    if (!failure.empty()) failed = &surface;
  });
  if (!first) return nullptr;
  if (failed) {
    Log::Error("[NavMesh] " + scene.GetName() + ": " + failed->GetNode().GetPath() + " " + failure +
               "; the scene has no navigation mesh");
    return nullptr;
  }
  obstacles.ForEach([&](NavMeshObstacle& obstacle) {
    if (!obstacle.IsActiveAndEnabled() || obstacle.GetNode().GetScene() != &scene) return;
    detail::ObstacleBox box;
    const Transform& transform = obstacle.GetTransform();
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the side on each axis: i = 5 (binary 101) gives (0.5, -0.5, 0.5),
      // which with size (2, 2, 2) is the corner (1, -1, 1) from the centre. Each corner is
      // transformed by itself, so the node's rotation and scale carry over.
      const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      box.corners[i] = transform.TransformPoint(obstacle.center + sign * obstacle.size);
    }
    input.obstacles.push_back(box);
  });
  std::string error;
  auto built = detail::Build(input, error);
  if (!built) {
    Log::Error("[NavMesh] " + scene.GetName() + ": " + first->GetNode().GetPath() + " " + error +
               "; the scene has no navigation mesh");
  }
  return built;
}

// Build gives a polygon of area i the flag 1 << i, and Detour lets a polygon through when it
// shares a flag with the mask. Mask 5 admits areas 0 and 2, -1 becomes 0xFFFF and admits all
// sixteen, and 0 admits none.
dtQueryFilter FilterOf(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
  filter.setExcludeFlags(0);
  return filter;
}

// The nearest polygon to `point` within the half extents over every mesh, with its nearest point.
struct Nearest {
  // Null when nothing was found. Otherwise it points into the module's entry and is good until
  // that scene is rebuilt, so a Nearest is used within one query and not kept.
  BuiltMesh* mesh = nullptr;
  dtPolyRef polygon = 0;
  glm::vec3 point{0.f};
  float distanceSquared = FLT_MAX;
};

Nearest FindNearest(NavigationModule& module, const glm::vec3& point, const glm::vec3& extents,
                    const dtQueryFilter& filter) {
  Nearest best;
  const glm::vec3 centre = ToDetour(point);
  // Half extents are symmetric about the centre, so negating z does not affect them.
  const float half[3] = {extents.x, extents.y, extents.z};
  module.ForEachMesh([&](BuiltMesh& mesh) {
    // Detour reports success with polygon 0 when the box holds no matching polygon, so both the
    // status and the reference are tested.
    dtPolyRef polygon = 0;
    float nearest[3];
    if (dtStatusFailed(mesh.query->findNearestPoly(&centre.x, half, &filter, &polygon, nearest)) || polygon == 0)
      return;
    const glm::vec3 found = FromDetour(nearest);
    const glm::vec3 offset = found - point;
    const float distanceSquared = glm::dot(offset, offset);
    // Strictly nearer, so on a tie the mesh visited first stays.
    if (distanceSquared < best.distanceSquared) best = Nearest{&mesh, polygon, found, distanceSquared};
  });
  return best;
}

}  // namespace

void NavMeshData::DeclareFields(FieldSink& f) {
  f("vertices", vertices);
  f("indices", indices);
  DataAsset::DeclareFields(f);
}

void NavMeshBuildSettings::DeclareFields(FieldSink& f) {
  f("cellSize", cellSize);
  f("cellHeight", cellHeight);
  f("agentRadius", agentRadius);
  f("agentHeight", agentHeight);
  f("agentMaxClimb", agentMaxClimb);
  f("agentMaxSlope", agentMaxSlope);
}

// The mesh asset wins over the surface's own arrays, which serve when no asset is set or it can't
// be had. Indices makes the same choice, and the two must agree, since the indices of one source
// mean nothing in the vertices of the other.
const std::vector<glm::vec3>& NavMeshSurface::Vertices() const {
  if (mesh.IsSet()) {
    if (auto data = mesh.Get()) return data->vertices;
  }
  return vertices;
}

const std::vector<int>& NavMeshSurface::Indices() const {
  if (mesh.IsSet()) {
    if (auto data = mesh.Get()) return data->indices;
  }
  return indices;
}

void NavMeshSurface::DeclareFields(FieldSink& f) {
  f("vertices", vertices);
  f("indices", indices);
  f("mesh", mesh);
  f("area", area);
  f("settings", settings);
  Behaviour::DeclareFields(f);
}

void NavMeshSurface::OnEnable() {
  auto& module = ModuleOf<NavigationModule>(GetEngine());
  module.surfaces.Add(*this);
  module.MarkDirty(GetNode().GetScene());
}

void NavMeshSurface::OnDisable() {
  // FindModule may give null here, and then there is no list to leave and no mesh to rebuild.
  if (auto* module = GetEngine().FindModule<NavigationModule>()) {
    module->surfaces.Remove(*this);
    // Marking just defers the work: the rebuild runs after the surface has left the list, so its
    // ground is gone from the new mesh. A null scene is ignored by MarkDirty.
    module->MarkDirty(GetNode().GetScene());
  }
}

void NavMeshObstacle::DeclareFields(FieldSink& f) {
  f("center", center);
  f("size", size);
  Behaviour::DeclareFields(f);
}

void NavMeshObstacle::OnEnable() {
  auto& module = ModuleOf<NavigationModule>(GetEngine());
  module.obstacles.Add(*this);
  module.MarkDirty(GetNode().GetScene());
}

void NavMeshObstacle::OnDisable() {
  if (auto* module = GetEngine().FindModule<NavigationModule>()) {
    module->obstacles.Remove(*this);
    module->MarkDirty(GetNode().GetScene());
  }
}

NavMeshRaycastHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask) {
  // The answer for every early return: blocked at the start, with no normal.
  NavMeshRaycastHit result{true, from, glm::vec3(0.f)};
  NavigationModule* module = FindModule();
  if (!module) return result;
  const dtQueryFilter filter = FilterOf(areaMask);
  const Nearest start = FindNearest(*module, from, glm::vec3(kStartExtent), filter);
  if (!start.mesh) return result;
  const glm::vec3 startPoint = ToDetour(start.point);
  const glm::vec3 endPoint = ToDetour(to);
  float t = 0.f;
  float normal[3] = {0.f, 0.f, 0.f};
  dtPolyRef path[kMaxPathPolygons];
  int pathCount = 0;
  if (dtStatusFailed(start.mesh->query->raycast(start.polygon, &startPoint.x, &endPoint.x, &filter, &t, normal, path,
                                                &pathCount, kMaxPathPolygons))) {
    return result;
  }
  // Detour leaves t at FLT_MAX when no edge was met before the end; otherwise t is the fraction of
  // the cast covered.
  if (t >= FLT_MAX) return NavMeshRaycastHit{false, to, glm::vec3(0.f)};
  // With t = 0.25 a cast of 8 units stops 2 units along. Its y is interpolated too, and stays in
  // use if the polygon gives no height at that point.
  glm::vec3 hit = startPoint + (endPoint - startPoint) * t;
  // Detour casts in plan: the height comes from the last polygon crossed.
  float height = hit.y;
  if (pathCount > 0 && dtStatusSucceed(start.mesh->query->getPolyHeight(path[pathCount - 1], &hit.x, &height)))
    hit.y = height;
  return NavMeshRaycastHit{true, FromDetour(&hit.x), FromDetour(normal)};
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) {
  NavigationModule* module = FindModule();
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!module || !(maxDistance >= 0.f)) return std::nullopt;
  const Nearest nearest = FindNearest(*module, point, glm::vec3(maxDistance), FilterOf(areaMask));
  // The search covers a box, whose corners lie farther off than maxDistance. With a distance of 2,
  // a point offset by (1.5, 1.5, 1.5) is inside the box but has a squared length of 6.75, above 4,
  // and is turned down.
  if (!nearest.mesh || nearest.distanceSquared > maxDistance * maxDistance) return std::nullopt;
  return nearest.point;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                            std::vector<glm::vec3>& corners) {
  corners.clear();
  NavigationModule* module = FindModule();
  if (!module) return false;
  const dtQueryFilter filter = FilterOf(areaMask);
  const Nearest start = FindNearest(*module, from, glm::vec3(kStartExtent), filter);
  const Nearest end = FindNearest(*module, to, glm::vec3(kStartExtent), filter);
  // Each mesh belongs to one scene and nothing links them, so ends on different meshes have no
  // path. The first result is still valid after the second search, as nothing is marked dirty
  // between them.
  if (!start.mesh || start.mesh != end.mesh) return false;
  dtNavMeshQuery& query = *start.mesh->query;
  const glm::vec3 a = ToDetour(start.point);
  const glm::vec3 b = ToDetour(end.point);
  dtPolyRef polygons[kMaxPathPolygons];
  int polygonCount = 0;
  // When the end can't be reached, findPath still succeeds with a partial path to the closest
  // polygon it found. Comparing the last polygon with the goal rejects that, and also a path cut
  // off at the array's size.
  if (dtStatusFailed(query.findPath(start.polygon, end.polygon, &a.x, &b.x, &filter, polygons, &polygonCount,
                                    kMaxPathPolygons)) ||
      polygonCount == 0 || polygons[polygonCount - 1] != end.polygon) {
    return false;
  }
  float straight[kMaxPathPolygons * 3];
  int straightCount = 0;
  // Pulls the polygon corridor tight into corner points. The two nulls decline the per-corner
  // flags and polygon references.
  if (dtStatusFailed(query.findStraightPath(&a.x, &b.x, polygons, polygonCount, straight, nullptr, nullptr,
                                            &straightCount, kMaxPathPolygons))) {
    return false;
  }
  for (int i = 0; i < straightCount; ++i) corners.push_back(FromDetour(&straight[i * 3]));
  return !corners.empty();
}

bool NavMesh::HasMesh(const Scene& scene) { return PolygonCount(scene) > 0; }

int NavMesh::PolygonCount(const Scene& scene) {
  NavigationModule* module = FindModule();
  if (!module) return 0;
  // Builds first, which also drops dead scenes, so the key comparison can't match an old scene at
  // the same address.
  module->BuildDue();
  for (const auto& entry : module->scenes)
    if (entry.key == &scene && entry.mesh) return entry.mesh->polygons;
  return 0;
}

}  // namespace engine::nav
