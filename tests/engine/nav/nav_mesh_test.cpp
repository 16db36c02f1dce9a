/*
 * Builds small pieces of ground out of scene nodes and asks the static NavMesh queries about them:
 * nearest point, straight cast and path. Surfaces and obstacles are set up first; the first query
 * then works on the mesh of the active scene, so no test builds a mesh explicitly. Expected values
 * follow from the geometry by hand: a square of half size 10 ends at 10, less the agent radius
 * where one is set. Later tests change, disable or unload the source of the mesh and check that
 * the answers change with it.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/log.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "../glm_matchers.h"
#include "../recorder.h"

namespace engine::nav {
namespace {

using engine::testing::Near;

// Voxels are 0.1 wide, and the ground is cell aligned: the mesh edges lie exactly on the ground's edges.
constexpr float kEdge = 1e-3f;

// The radius defaults to 0, so mesh edges coincide with ground edges unless a test asks for a
// margin.
struct NavMeshTest : engine::testing::EngineFixture, ::testing::Test {
  // A square of ground, centred at the origin, `half` from the centre to each edge; front face up.
  NavMeshSurface* Square(const char* name, float half, int area = 0, float radius = 0.f) {
    return Quad(name, {-half, -half}, {half, half}, area, radius);
  }
  NavMeshSurface* Quad(const char* name, glm::vec2 min, glm::vec2 max, int area = 0, float radius = 0.f) {
    Node* node = world.CreateNode(name);
    auto* surface = node->AddComponent<NavMeshSurface>();
    // The corners run so that both triangles have a normal along +y: for 0, 1, 2 the edges are (0,
    // 0, d) and (w, 0, d), whose cross product is (0, d*w, 0). Reversing the order would turn the
    // ground face down.
    surface->vertices = {{min.x, 0.f, min.y}, {min.x, 0.f, max.y}, {max.x, 0.f, max.y}, {max.x, 0.f, min.y}};
    surface->indices = {0, 1, 2, 0, 2, 3};
    surface->area = area;
    surface->settings.agentRadius = radius;
    return surface;
  }
  // `size` is the full extent, not half of it: a wall centred at x = 5 with size 1 covers 4.5 to
  // 5.5.
  NavMeshObstacle* Wall(const glm::vec3& centre, const glm::vec3& size) {
    auto* wall = world.CreateNode("Wall")->AddComponent<NavMeshObstacle>();
    wall->GetTransform().SetPosition(centre);
    wall->size = size;
    return wall;
  }
};

TEST_F(NavMeshTest, TheNearestPointOfAKnownSquare) {
  Square("Ground", 10.f);
  struct Case {
    const char* label;
    glm::vec3 point;
    float maxDistance;
    std::optional<glm::vec3> expected;
  };
  // With a limit of 4, the point 3 beyond the edge at x = 10 snaps back to that edge, while the
  // one 5 beyond it finds nothing. A point over the ground keeps its x and z and only drops to the
  // surface.
  const Case cases[] = {
      {"on the ground", {2.f, 0.f, 3.f}, 0.05f, glm::vec3(2.f, 0.f, 3.f)},
      {"above it", {3.f, 1.f, -4.f}, 4.f, glm::vec3(3.f, 0.f, -4.f)},
      {"beside the edge", {13.f, 0.f, 0.f}, 4.f, glm::vec3(10.f, 0.f, 0.f)},
      {"beside the far edge along z", {0.f, 0.f, 12.f}, 4.f, glm::vec3(0.f, 0.f, 10.f)},
      {"too far", {15.f, 0.f, 0.f}, 4.f, std::nullopt},
      // The nearest point is 3.6 away in plan and 2 below: 4.12 in space, beyond 4.
      {"far in 3D, near in each axis", {13.6f, 2.f, 0.f}, 4.f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto found = NavMesh::SamplePosition(c.point, c.maxDistance, NavMesh::kAllAreas);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_NEAR(found->x, c.expected->x, kEdge);
      EXPECT_NEAR(found->y, c.expected->y, 0.02f);
      EXPECT_NEAR(found->z, c.expected->z, kEdge);
    }
  }
}

TEST_F(NavMeshTest, ZKeepsItsSignThroughDetour) {
  // Ground only on the +z side: a point on the -z side finds nothing near it.
  Quad("North", {-10.f, 0.f}, {10.f, 10.f});
  // The reach of 0.1 matters: both points are 5 away from the edge at z = 0, so a hit can only
  // come from ground under the point itself. If z were mirrored on the way in, the two results
  // would swap.
  EXPECT_TRUE(NavMesh::SamplePosition({0.f, 0.f, 5.f}, 0.1f, NavMesh::kAllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, -5.f}, 0.1f, NavMesh::kAllAreas));
  const NavMeshRaycastHit north = NavMesh::Raycast({0.f, 0.f, 5.f}, {0.f, 0.f, 15.f}, NavMesh::kAllAreas);
  EXPECT_TRUE(north.blocked);
  // Going north the cast leaves the ground at z = 10, going south at z = 0. Each normal points
  // back into the ground, against the cast, so a sign lost on the way out shows here too.
  EXPECT_NEAR(north.position.z, 10.f, kEdge);
  EXPECT_THAT(north.normal, Near(glm::vec3(0.f, 0.f, -1.f)));
  const NavMeshRaycastHit south = NavMesh::Raycast({0.f, 0.f, 5.f}, {0.f, 0.f, -5.f}, NavMesh::kAllAreas);
  EXPECT_TRUE(south.blocked);
  EXPECT_NEAR(south.position.z, 0.f, kEdge);
  EXPECT_THAT(south.normal, Near(glm::vec3(0.f, 0.f, 1.f)));
}

TEST_F(NavMeshTest, ACastStopsAtAWallAndTheEdgeNormalPointsBack) {
  Square("Ground", 10.f);
  // A wall 1 thick at x = 5, across the whole square.
  Wall({5.f, 1.f, 0.f}, {1.f, 2.f, 30.f});
  const NavMeshRaycastHit wall = NavMesh::Raycast({0.f, 0.f, 1.f}, {8.f, 0.f, 1.f}, NavMesh::kAllAreas);
  EXPECT_TRUE(wall.blocked);
  // The near face is at 5 - 0.5 = 4.5, and with a radius of 0 the mesh reaches right up to it.
  EXPECT_THAT(wall.position, Near(glm::vec3(4.5f, 0.f, 1.f)));
  EXPECT_THAT(wall.normal, Near(glm::vec3(-1.f, 0.f, 0.f)));
  // The wall cuts the ground: nothing stands inside it, the other side is a separate piece.
  EXPECT_FALSE(NavMesh::SamplePosition({5.f, 0.f, 0.f}, 0.3f, NavMesh::kAllAreas));
  // This point is 0.1 past the far face at 5.5, so even a reach of 0.05 succeeds. The failed
  // sample before it spans 4.7 to 5.3, wholly within the wall.
  EXPECT_TRUE(NavMesh::SamplePosition({5.6f, 0.f, 0.f}, 0.05f, NavMesh::kAllAreas));
  // A cast that meets nothing reports its own end point and a zero normal, so callers have to look
  // at `blocked` before using the normal.
  const NavMeshRaycastHit free = NavMesh::Raycast({0.f, 0.f, 1.f}, {-8.f, 0.f, -3.f}, NavMesh::kAllAreas);
  EXPECT_FALSE(free.blocked);
  EXPECT_THAT(free.position, Near(glm::vec3(-8.f, 0.f, -3.f)));
  EXPECT_EQ(free.normal, glm::vec3(0.f));
  // Off the mesh: blocked where it starts.
  const NavMeshRaycastHit off = NavMesh::Raycast({40.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, NavMesh::kAllAreas);
  EXPECT_TRUE(off.blocked);
  EXPECT_EQ(off.position, glm::vec3(40.f, 0.f, 0.f));
}

TEST_F(NavMeshTest, TheAgentRadiusKeepsTheMeshAwayFromEdgesAndObstacles) {
  Square("Ground", 10.f, 0, 0.5f);
  Wall({0.f, 1.f, 0.f}, {2.f, 2.f, 2.f});
  const auto edge = NavMesh::SamplePosition({12.f, 0.f, 5.f}, 4.f, NavMesh::kAllAreas);
  ASSERT_TRUE(edge);
  // The ground ends at 10 and the radius takes 0.5 off it, leaving 9.5. The box face at x = -1 is
  // pushed out by the same amount, so the cast below stops at -1.5.
  EXPECT_NEAR(edge->x, 9.5f, kEdge);
  const NavMeshRaycastHit box = NavMesh::Raycast({-5.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, NavMesh::kAllAreas);
  EXPECT_TRUE(box.blocked);
  EXPECT_NEAR(box.position.x, -1.5f, kEdge);
}

TEST_F(NavMeshTest, AreaMasksAdmitTheirAreasOnly) {
  Square("Ground", 10.f, 1);
  struct Case {
    int mask;
    bool found;
  };
  // Area i is bit i; the layer index 6 of "Navigation" used as a mask admits areas 1 and 2.
  for (const Case c : {Case{NavMesh::kAllAreas, true}, Case{6, true}, Case{1 << 1, true}, Case{1, false},
                       Case{1 << 2, false}, Case{0x10000, false}}) {
    // The ground is area 1, so a mask needs bit 1. Mask 6 is binary 110 and passes; mask 1 holds
    // only bit 0, and 1 << 2 only bit 2.
    EXPECT_EQ(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 1.f, c.mask).has_value(), c.found) << c.mask;
  }
  EXPECT_TRUE(NavMesh::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1).blocked)
      << "a cast finds no start polygon outside its mask";
}

TEST_F(NavMeshTest, APathGoesAroundAWall) {
  Square("Ground", 10.f);
  // A wall from the south edge to z = 5; the way round is north of it.
  Wall({0.f, 1.f, -2.5f}, {1.f, 2.f, 15.f});
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, NavMesh::kAllAreas, corners));
  // Going round takes at least the start, one corner at each side of the wall's north end, and the
  // goal: four points.
  ASSERT_GE(corners.size(), 4u);
  EXPECT_THAT(corners.front(), Near(glm::vec3(-5.f, 0.f, -5.f)));
  EXPECT_THAT(corners.back(), Near(glm::vec3(5.f, 0.f, -5.f)));
  // The wall covers x from -0.5 to 0.5 and z from -10 to 5. The small margin on x lets corners lie
  // exactly on its faces.
  for (const glm::vec3& corner : corners) EXPECT_FALSE(std::fabs(corner.x) < 0.5f - kEdge && corner.z < 5.f);
  bool passedNorth = false;
  for (const glm::vec3& corner : corners) passedNorth = passedNorth || corner.z >= 5.f - kEdge;
  EXPECT_TRUE(passedNorth);
  // The vector still holds the earlier path here, so this also checks that a failed search empties
  // it instead of leaving stale corners.
  EXPECT_FALSE(NavMesh::CalculatePath({-5.f, 0.f, -5.f}, {40.f, 0.f, 0.f}, NavMesh::kAllAreas, corners));
  EXPECT_TRUE(corners.empty());
}

TEST_F(NavMeshTest, ABadSurfaceIsReportedWithItsSceneAndNodeAndLeavesTheSceneWithoutAMesh) {
  struct Case {
    const char* label;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    const char* reason;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Every row spoils one thing only. The degenerate triangle has its three points on the line x =
  // z and thus no area; the last row has a NaN height in one vertex.
  const Case cases[] = {
      {"no triangles", {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}}, {}, "triangle indices"},
      {"degenerate", {{0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, {2.f, 0.f, 2.f}}, {0, 1, 2}, "degenerate triangle"},
      {"index out of range", {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}}, {0, 1, 7}, "index 7 out of range"},
      {"not finite", {{0.f, 0.f, 0.f}, {0.f, nan, 1.f}, {1.f, 0.f, 0.f}}, {0, 1, 2}, "not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh scene per case keeps one case's surfaces and error out of the next, and its name can
    // be looked for in the message.
    Scene* scene = world.CreateScene(std::string("Level ") + c.label);
    world.SetActiveScene(scene);
    // This valid square covers the origin. The sample there still fails below, which shows that
    // one bad surface costs the whole scene its mesh.
    Square("Good", 10.f);
    Node* parent = world.CreateNode("Park");
    auto* bad = world.CreateNode("Lawn", parent)->AddComponent<NavMeshSurface>();
    bad->vertices = c.vertices;
    bad->indices = c.indices;
    LogCapture log;
    // Capturing starts only after both surfaces are in place, so the single error comes from the
    // build that this query sets off.
    EXPECT_FALSE(NavMesh::HasMesh(*scene));
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(scene->GetName()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Park/Lawn"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 1.f, NavMesh::kAllAreas));
    world.UnloadScene(scene);
  }
}

TEST_F(NavMeshTest, TheMeshGoesWithItsSceneAndFollowsItsSurfaces) {
  Scene* level = world.CreateScene("Level");
  world.SetActiveScene(level);
  NavMeshSurface* ground = Square("Ground", 10.f);
  EXPECT_TRUE(NavMesh::HasMesh(*level));
  EXPECT_GT(NavMesh::PolygonCount(*level), 0);
  // Switching the component off takes its ground away, and switching it on brings it back, with no
  // rebuild call between the change and the query.
  ground->SetEnabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 1.f, NavMesh::kAllAreas));
  ground->SetEnabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 1.f, NavMesh::kAllAreas));
  world.UnloadScene(level);
  EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 1.f, NavMesh::kAllAreas));
}

TEST_F(NavMeshTest, TheGroundMayComeFromAMeshDataAssetAndTheNodesPlacement) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "Nav");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the asset is loaded.
  std::ofstream(folder / "Nav" / "Pad.json")
      << R"({"vertices": [[-1, 0, -1], [-1, 0, 1], [1, 0, 1], [1, 0, -1]], "indices": [0, 1, 2, 0, 2, 3]})";
  ScopedResourceRoot root(folder.Path());
  Node* node = world.CreateNode("Moved");
  node->GetTransform().SetPosition({100.f, 2.f, 0.f});
  auto* surface = node->AddComponent<NavMeshSurface>();
  // The asset name is relative to the resource root and leaves out the .json extension.
  surface->mesh = AssetRef<NavMeshData>("Nav/Pad");
  // The node's position moves the pad to x 99 to 101 and z -1 to 1 at height 2. A point at z = 1.5
  // is 0.5 outside, more than the reach of 0.3.
  EXPECT_FALSE(NavMesh::SamplePosition({100.f, 2.f, 1.5f}, 0.3f, NavMesh::kAllAreas)) << "the pad is 2 x 2";
  const auto found = NavMesh::SamplePosition({100.f, 2.f, 0.f}, 0.05f, NavMesh::kAllAreas);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->y, 2.f, 0.02f);
}

}  // namespace
}  // namespace engine::nav
