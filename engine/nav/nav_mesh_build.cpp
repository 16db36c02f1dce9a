/*
 * Turns world-space triangles, areas and obstacle boxes into a Detour mesh with its query object.
 * Build runs the Recast chain in a fixed order: voxelise the ground, filter it, cut out obstacles,
 * shrink it by the agent radius, then trace regions, contours and polygons. Those polygons are
 * packed into Detour data that the returned BuiltMesh owns. Intermediate results live in
 * RecastParts and go when Build returns. On failure Build gives null and a reason phrased to
 * follow a node's path in the caller's log line.
 */
#include "engine/nav/nav_mesh_build.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace engine::nav::detail {
namespace {

// Detour's own limit per polygon; it refuses data made with more.
constexpr int kMaxVertsPerPolygon = 6;
// The most nodes one path search can hold. A search that runs out ends in a partial path, which
// CalculatePath reports as no path.
constexpr int kQueryNodes = 2048;

// Recast's building blocks, freed whatever way the build ends.
struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
  }
  // Any of the allocations may have given null; the destructor copes with that, so Build can
  // simply return.
  bool Allocated() const { return solid && compact && contours && polygons && detail; }
};

// The plan outline of an obstacle: the convex hull of its corners seen from above (Detour coordinates).
std::vector<float> Footprint(const ObstacleBox& box, float& low, float& high) {
  // The points are in plan: the y of each vec2 holds Detour's z. Heights go out separately through
  // low and high.
  std::vector<glm::vec2> points;
  low = INFINITY;
  high = -INFINITY;
  for (const glm::vec3& corner : box.corners) {
    const glm::vec3 p = ToDetour(corner);
    points.emplace_back(p.x, p.z);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Monotone chain: the sorted points are walked forwards for one side of the hull and backwards
  // for the other. Popping on a cross product of zero or less also drops collinear and repeated
  // points, so an upright box, whose eight corners fall on four plan points, gives four. Twice the
  // point count is room enough for both walks.
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
    hull[k++] = points[i];
  }
  // lower keeps the second walk from popping points that belong to the first.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.f) --k;
    hull[k++] = points[i - 1];
  }
  // The second walk ends on the starting point again, so the last entry is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  std::vector<float> out;
  for (const glm::vec2& p : hull) out.insert(out.end(), {p.x, 0.f, p.y});
  return out;
}

}  // namespace

BuiltMesh::BuiltMesh() = default;

// The query works on the mesh, so it goes first. Both may be null when Build gave up halfway.
BuiltMesh::~BuiltMesh() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

// Expects at least one triangle, indices within the vertices and one area per triangle; AddSurface
// has checked these. Only the settings and the grid size are checked here.
std::unique_ptr<BuiltMesh> Build(const BuildInput& input, std::string& error) {
  const NavMeshBuildSettings& s = input.settings;
  // The negated comparisons also refuse NaN.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) || s.agentRadius < 0.f ||
      s.agentMaxClimb < 0.f) {
    error = "has build settings out of range (cell size, cell height and agent height must be positive)";
    return nullptr;
  }
  std::vector<float> verts;
  verts.reserve(input.vertices.size() * 3);
  for (const glm::vec3& v : input.vertices) {
    const glm::vec3 d = ToDetour(v);
    verts.insert(verts.end(), {d.x, d.y, d.z});
  }
  // Negating z mirrors the plan, so the winding is flipped to keep the front faces up.
  std::vector<int> tris;
  tris.reserve(input.triangles.size());
  for (std::size_t i = 0; i + 2 < input.triangles.size(); i += 3)
    tris.insert(tris.end(), {input.triangles[i], input.triangles[i + 2], input.triangles[i + 1]});
  const int vertexCount = static_cast<int>(input.vertices.size());
  const int triangleCount = static_cast<int>(tris.size() / 3);

  // False turns off Recast's own logging and timers; failures are told through error.
  rcContext context(false);
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  // Agent sizes become whole cells, rounded to the strict side: headroom and radius up, climb
  // down. With a cell height of 0.2, a climb of 0.5 is 2 cells, not 3. The small subtraction in
  // the radius keeps one that is a whole number of cells, such as 0.6 over 0.2, at 3 when the
  // division lands a hair above it.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  // 12 world units expressed in cells: 48 at a cell size of 0.25.
  config.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
  config.maxSimplificationError = 1.3f;
  // Region sizes count cells, so their real size follows the cell size: at 0.25, 64 cells are 4
  // square units. Isolated ground smaller than that is dropped, and regions under mergeRegionArea
  // are joined to a neighbour where possible.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = kMaxVertsPerPolygon;
  config.detailSampleDist = s.cellSize * 6.f;
  config.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(verts.data(), vertexCount, config.bmin, config.bmax);
  // Room above the highest ground for an agent to stand.
  config.bmax[1] += s.agentHeight;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Bounds memory and build time. Ground of 500 x 500 at a cell size of 0.25 is 2000 x 2000 cells
  // and just passes. The product is taken in long long, as it could overflow an int.
  if (config.width <= 0 || config.height <= 0 ||
      static_cast<long long>(config.width) * config.height > 4'000'000LL) {
    error = "covers " + std::to_string(config.width) + " x " + std::to_string(config.height) +
            " cells; the cell size does not suit the ground's size";
    return nullptr;
  }

  RecastParts parts;
  if (!parts.Allocated()) {
    error = "could not be built: out of memory";
    return nullptr;
  }
  if (!rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch)) {
    error = "could not be built: no height field";
    return nullptr;
  }
  // Starts at zero because Recast marks the triangles that are flat enough and leaves the others
  // untouched.
  std::vector<unsigned char> walkable(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triangleCount,
                          walkable.data());
  // Recast's area 0 is "not walkable": area i is kept as i + 1 until the polygons are made.
  for (int t = 0; t < triangleCount; ++t) {
    // Triangle t here is triangle t of the input, as the flip above kept their order.
    if (walkable[static_cast<std::size_t>(t)] != 0)
      walkable[static_cast<std::size_t>(t)] = static_cast<unsigned char>(input.areas[static_cast<std::size_t>(t)] + 1);
  }
  if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, tris.data(), walkable.data(), triangleCount,
                            *parts.solid, config.walkableClimb)) {
    error = "could not be built: rasterisation failed";
    return nullptr;
  }
  // No ledge filter: it would take the outermost cells of every ground (their neighbours outside "fall away"),
  // and the ground's outline is meant to be the mesh's edge; the agent radius is kept by the erosion below.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
  // Takes out ground without headroom. It comes after the filter above, which can make low steps
  // walkable again, so that those are tested for headroom too.
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
  if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                 *parts.compact)) {
    error = "could not be built: no compact height field";
    return nullptr;
  }
  // Obstacles are cut out before the erosion, so the agent keeps its radius from them as from the edges.
  for (const ObstacleBox& box : input.obstacles) {
    float low = 0.f, high = 0.f;
    const std::vector<float> outline = Footprint(box, low, high);
    // Fewer than three points (nine floats) means the box has no area seen from above, so there is
    // nothing to cut.
    if (outline.size() < 9) continue;
    // Only ground within the box's height range is cut, so a box well overhead leaves the floor
    // below it whole. The range is one cell wider each way because voxel heights are whole cells:
    // a box from 0 to 2 with a cell height of 0.2 cuts from -0.2 to 2.2.
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3), low - config.ch,
                         high + config.ch, RC_NULL_AREA, *parts.compact);
  }
  // Each step reads what the one before it produced, and the first failure stops the chain.
  // Erosion has to precede the distance field, or regions would be drawn over ground the agent
  // can't stand on.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) ||
      !rcBuildDistanceField(&context, *parts.compact) ||
      !rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) ||
      !rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) ||
      !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polygons) ||
      !rcBuildPolyMeshDetail(&context, *parts.polygons, *parts.compact, config.detailSampleDist,
                             config.detailSampleMaxError, *parts.detail)) {
    error = "could not be built: Recast failed on the ground";
    return nullptr;
  }
  rcPolyMesh& pm = *parts.polygons;
  // Recast counts an empty result as success, so it is caught here, with a reason that points at
  // the ground.
  if (pm.npolys == 0) {
    error = "has no walkable ground for the agent (too steep, too small or covered)";
    return nullptr;
  }
  for (int i = 0; i < pm.npolys; ++i) {
    // Undoes the shift by one and sets the bit that the queries' area mask tests: area 3 was
    // carried as 4, and becomes 3 again with flag 8.
    const int area = pm.areas[i] == RC_NULL_AREA ? 0 : pm.areas[i] - 1;
    pm.areas[i] = static_cast<unsigned char>(area);
    pm.flags[i] = static_cast<unsigned short>(1u << area);
  }
  // A voxel's walkable top lies one cell height above the ground it was made from: the mesh is lowered by
  // that, so flat ground's mesh lies on the ground.
  rcPolyMeshDetail& dm = *parts.detail;
  for (int i = 0; i < dm.nverts; ++i) dm.verts[i * 3 + 1] -= config.ch;

  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  // These three are in world units, unlike their namesakes in config, which count cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  // Polygon vertices are stored as cell counts from bmin, so lowering the box lowers them by the
  // same step as the detail vertices above. The two shifts must stay equal.
  params.bmin[1] -= config.ch;
  params.bmax[1] -= config.ch;
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree lets box lookups skip most polygons, where a search without it would test them one by
  // one.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "could not be built: Detour refused the polygons (too many vertices?)";
    return nullptr;
  }
  auto built = std::make_unique<BuiltMesh>();
  built->mesh = dtAllocNavMesh();
  built->query = dtAllocNavMeshQuery();
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds and frees it in its own cleanup.
  // On failure it has not taken it, so data is freed by hand here and must not be after this
  // point.
  if (!built->mesh || !built->query || dtStatusFailed(built->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "could not be built: Detour could not take the data";
    return nullptr;
  }
  if (dtStatusFailed(built->query->init(built->mesh, kQueryNodes))) {
    error = "could not be built: no query";
    return nullptr;
  }
  // Copied out because pm is freed with parts on return.
  built->polygons = pm.npolys;
  return built;
}

}  // namespace engine::nav::detail
