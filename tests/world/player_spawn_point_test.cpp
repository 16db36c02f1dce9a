/*
 * Checks how the spawn points of a location bring the heroine in when that location is loaded. The
 * fixture writes small scenes as JSON and starts the game; a test then calls SwitchTo with a
 * teleport and a spawn name and looks at what the load left in the world, in CharacterControl, in
 * PlayerSpawnModel and on the main camera. A point answers to its own name, and the flagged one
 * answers to "StartPoint" as well. Changes to a scene, the wardrobe or the template have to be
 * made before the SwitchTo that should show them. The last test leaves the fixture aside and loads
 * the shipped scenes instead.
 */
#include "world/player_spawn_point.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/models/skinned_mesh_manager.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "location_fixture.h"
#include "world/cam_start_position_correction.h"
#include "world/player_agent.h"
#include "../engine/glm_matchers.h"
#include "collecting/scene_components.h"
#include "scenarios/scene_components.h"

namespace world {
namespace {

using app::Teleport;
using engine::testing::Near;

// The bus stop has a flagged and an unflagged point, the city a flagged one only, and their
// positions all differ, so a heroine's position alone tells which point made her.
struct PlayerSpawnPointTest : testing::LocationFixture, ::testing::Test {
  PlayerSpawnPointTest() {
    PutBuildList({"_Start", "LOC_BusStop", "LOC_City"});
    PutScene("_Start", R"([{"name": "Start"}])");
    // The start point carries a name of its own; the bus stop has a second, named point.
    PutScene("LOC_BusStop", "[" + SpawnNode("Stop", true, "Shelter", "[1, 0, 2]") + ", " +
                                SpawnNode("Map", false, "FromMap", "[6, 0, -3]") + "]");
    PutScene("LOC_City", "[" + SpawnNode("Gate", true, "CityGate", "[-4, 0, 8]") + "]");
    // Comes after the scenes are put, so the game starts with the build list and the nodes above
    // in place.
    StartGame();
  }

  std::vector<PlayerAgent*> Heroines() const { return world.FindComponentsOfType<PlayerAgent>(); }
  engine::Node* SpawnPointNode(const std::string& name) const { return world.FindNode(name); }
  int CountNodes(const std::string& name) const {
    int count = 0;
    world.Traverse([&](const engine::Node& node) {
      // The comparison adds 1 or 0; returning false for each node lets the walk go on, so the
      // count covers the whole world.
      count += node.GetName() == name;
      return false;
    });
    return count;
  }
};

TEST_F(PlayerSpawnPointTest, TheHeroineArrivesOnceAtTheStartPointOrTheNamedPoint) {
  struct Case {
    const char* label;
    Teleport teleport;
    const char* spawnName;
    const char* pointNode;
  };
  // The cases share one running game, so their order matters. The second loads the bus stop again
  // while it is the active location, and the last returns there with "StartPoint" after named
  // arrivals, which would fail if an earlier spawn name were kept.
  const Case cases[] = {
      {"start point of the bus stop, whatever its name", Teleport::TELEPORT_BUSSTOP, "StartPoint", "Stop"},
      {"a point by its own name", Teleport::TELEPORT_BUSSTOP, "FromMap", "Map"},
      {"the start point's own name", Teleport::TELEPORT_CITY, "CityGate", "Gate"},
      {"back to the start point after a named one", Teleport::TELEPORT_BUSSTOP, "StartPoint", "Stop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SwitchTo(c.teleport, c.spawnName);
    auto heroines = Heroines();
    // Exactly one also means that the heroine of the case before went away with her location. It
    // is an ASSERT because the lines below index heroines[0].
    ASSERT_EQ(heroines.size(), 1u);
    engine::Node* point = SpawnPointNode(c.pointNode);
    ASSERT_NE(point, nullptr);
    EXPECT_THAT(heroines[0]->GetTransform().GetPosition(), Near(point->GetTransform().GetPosition()));
    EXPECT_EQ(heroines[0]->GetNode().GetScene(), world.GetActiveScene());
    EXPECT_EQ(point->GetComponent<PlayerSpawnPoint>()->SpawnedAgent(), heroines[0]);

    // The control must follow the new heroine after each load: its position is compared with the
    // current point, not with the one of the previous case.
    auto control = Get<CharacterControl>();
    EXPECT_TRUE(control->HasAnyAgentregistered());
    EXPECT_THAT(control->CharWorldPosition(), Near(point->GetTransform().GetPosition()));
    // One shadow with her, in the location.
    EXPECT_EQ(CountNodes("ShadowProjector(Clone)"), 1);
    EXPECT_EQ(world.FindNode("ShadowProjector(Clone)")->GetScene(), world.GetActiveScene());
  }
}

TEST_F(PlayerSpawnPointTest, TheFlaggedPointIsTheMainPointAndEveryPointIsListedWhileItsLocationLives) {
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "FromMap");
  auto spawn = Get<app::PlayerSpawnModel>();
  // The heroine arrived at "Map", yet the main point is "Stop": the flag decides it, not the point
  // that was used.
  EXPECT_EQ(spawn->MainPoint.Get(), SpawnPointNode("Stop")->GetComponent<PlayerSpawnPoint>());
  ASSERT_EQ(spawn->PlayerSpawnPoints.size(), 2u);
  // Index 1 relies on the points being listed in scene order, where "Map" is written after "Stop".
  EXPECT_EQ(spawn->PlayerSpawnPoints[1].Get(), SpawnPointNode("Map")->GetComponent<PlayerSpawnPoint>());

  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  // The same model object is read after the switch. Its size falls from 2 to 1 because both bus
  // stop points leave the list and "Gate" joins it.
  ASSERT_EQ(spawn->PlayerSpawnPoints.size(), 1u);
  EXPECT_EQ(spawn->PlayerSpawnPoints[0].Get(), SpawnPointNode("Gate")->GetComponent<PlayerSpawnPoint>());
  EXPECT_EQ(spawn->MainPoint.Get(), spawn->PlayerSpawnPoints[0].Get());
}

TEST_F(PlayerSpawnPointTest, ANameNoPointAnswersMakesNoHeroineAndLeavesTheCameraAlone) {
  // A first, successful spawn moves the camera to the city's point, so a later reset or move would
  // show against cameraBefore.
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  const glm::vec3 cameraBefore = mainCamera->GetTransform().GetPosition();
  // The city's start point answers to "CityGate" and "StartPoint" only; names are case-sensitive.
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "frommap");
  EXPECT_TRUE(Heroines().empty());
  auto control = Get<CharacterControl>();
  EXPECT_FALSE(control->HasAnyAgentregistered());
  // With no agent registered the control reports the origin, not the last place the city's heroine
  // stood.
  EXPECT_THAT(control->CharWorldPosition(), Near(glm::vec3(0.f)));
  EXPECT_THAT(mainCamera->GetTransform().GetPosition(), Near(cameraBefore));
  // The start point is the main point all the same.
  EXPECT_EQ(Get<app::PlayerSpawnModel>()->MainPoint.Get(), SpawnPointNode("Stop")->GetComponent<PlayerSpawnPoint>());
}

TEST_F(PlayerSpawnPointTest, PointsThatBothAnswerEachMakeAHeroineAndTheLastOneIsSteered) {
  // Replaces the fixture's city before it is first loaded. "Gate" answers to "StartPoint" through
  // its flag and "Square" through its own name, so one request matches both. The control ends up
  // at (3, 0, 3), the place of "Square", which comes later in the scene.
  PutScene("LOC_City", "[" + SpawnNode("Gate", true, "CityGate", "[-4, 0, 8]") + ", " +
                           SpawnNode("Square", false, "StartPoint", "[3, 0, 3]") + "]");
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  EXPECT_EQ(Heroines().size(), 2u);
  EXPECT_THAT(Get<CharacterControl>()->CharWorldPosition(), Near(glm::vec3(3.f, 0.f, 3.f)));
}

TEST_F(PlayerSpawnPointTest, TheSpawnPlacesTheCameraAtTheLocationsAngleBehindThePoint) {
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  // The city's camera looks straight down from 15 units above the point.
  EXPECT_THAT(mainCamera->GetTransform().GetPosition(), Near(glm::vec3(-4.f, 15.f, 8.f)));
  EXPECT_THAT(mainCamera->GetTransform().Forward(), Near(glm::vec3(0.f, -1.f, 0.f)));
  auto* correction = mainCamera->GetComponent<CamStartPositionCorrection>();
  ASSERT_NE(correction, nullptr);
  // The correction on the camera aims at the node of the spawn point, not at the heroine.
  EXPECT_EQ(correction->Target.Get(), SpawnPointNode("Gate"));
}

TEST_F(PlayerSpawnPointTest, TheCopyWearsTheClothesOfTheDressedTemplate) {
  // A ball gown on a skeleton of its own, kept like the wardrobe's models.
  engine::Node* gown = Node("Gown");
  // The gown is made before the switch and has to outlive the scene load, since ClothesModel only
  // refers to its node.
  world.KeepAcrossSceneLoads(*gown);
  auto* gownRenderer = gown->AddComponent<engine::SkinnedMeshRenderer>();
  gownRenderer->SetSharedMesh(std::make_shared<engine::Mesh>("ballgown"));
  gownRenderer->SetSharedMaterials(
      {std::make_shared<engine::Material>("Body_skin"), std::make_shared<engine::Material>("Gown_default")});
  // The gown's bone is a "Hips" under the gown itself. The copy has a "Hips" of its own, and the
  // last check tells the two apart.
  gownRenderer->SetBones({engine::Ref<engine::Transform>::FromThis(&Node("Hips", gown)->GetTransform())});
  attic::ClothesData ballgown;
  ballgown.Name = "ballgown";
  ballgown.ClothesMaterial = std::make_shared<engine::Material>("Gown_red");
  ballgown.ClothesModel = engine::Ref<engine::Node>::FromThis(gown);
  clothes->ClothesDatas = {ballgown};
  // The costume is found by name: "ballgown" here has to equal the Name of the ClothesData above.
  wardrobe->costumes = {{CharacterType::Tirelle, "ballgown"}};

  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  auto heroines = Heroines();
  ASSERT_EQ(heroines.size(), 1u);
  engine::Node& copy = heroines[0]->GetNode();
  auto* worn = copy.GetComponent<app::SkinnedMeshManager>()->bodyMeshRenderer.Get();
  ASSERT_NE(worn, nullptr);
  // The worn mesh sits on the copy's own "Body" renderer; the gown's renderer only lends its mesh,
  // materials and bone names.
  EXPECT_EQ(&worn->GetNode(), copy.Find("Body"));
  ASSERT_NE(worn->GetSharedMesh(), nullptr);
  EXPECT_EQ(worn->GetSharedMesh()->GetName(), "ballgown");
  ASSERT_EQ(worn->GetSharedMaterials().size(), 2u);
  // Slot 1 held "Gown_default" on the model and now holds the ClothesMaterial, while the number of
  // slots stays at two.
  EXPECT_EQ(worn->GetSharedMaterials()[1]->GetName(), "Gown_red");
  ASSERT_EQ(worn->GetBones().size(), 1u);
  // The bone is matched by name to the copy's skeleton. Were the gown's transform kept, the dress
  // would not move with the heroine.
  EXPECT_EQ(worn->GetBones()[0].Get(), &copy.Find("Hips")->GetTransform());
}

TEST_F(PlayerSpawnPointTest, WithoutATemplateTheChosenPointReportsAndMakesNoOne) {
  // The link is swapped before the switch, because the template is needed while the location
  // loads. The capture below likewise has to exist before the message is logged.
  provider->_tirellePrefab = app::NodeCacheLink("Heroines/Missing");
  engine::LogCapture log;
  SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  EXPECT_TRUE(Heroines().empty());
  EXPECT_FALSE(Get<CharacterControl>()->HasAnyAgentregistered());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerSpawnPoint] No template of Tirelle; no heroine at Stop"));
}

TEST(PlayerSpawnPointShippedTest, EveryShippedLocationHasAStartPoint) {
  app::testing::SceneFixture fixture;
  // Resources come from the source tree's assets until the test ends. Being declared after the
  // fixture, this root is also given up before the fixture is destroyed.
  engine::ScopedResourceRoot shipped(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
  // The component types are registered before any scene is loaded, so that the nodes of the
  // shipped scenes can be built with them.
  engine::RegisterStandInComponents();
  toolkit::RegisterToolkitComponents();
  app::RegisterSceneComponents();
  world::RegisterSceneComponents();
  collecting::RegisterSceneComponents();
  scenarios::RegisterSceneComponents();
  fixture.engine.GetSceneLoader().LoadBuildList();
  for (const char* scene : {"LOC_BusStop", "LOC_City", "LOC_Attic_Level1"}) {
    SCOPED_TRACE(scene);
    engine::LogCapture quiet;
    fixture.engine.GetSceneLoader().LoadScene(scene);
    fixture.engine.Step(0.02f);
    // One flagged start point; the city also has the main shop's arrival point.
    std::vector<PlayerSpawnPoint*> starts;
    // Filtering by the flag is needed because a scene may hold further, unflagged points.
    for (PlayerSpawnPoint* point : fixture.world.FindComponentsOfType<PlayerSpawnPoint>())
      if (point->StartPoint) starts.push_back(point);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->GetNode().GetName(), "StartPoint");
  }
}

}  // namespace
}  // namespace world
