// What the shipped location scenes and templates carry for walking, tapping, the camera and the weather.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scene_components.h"
#include "app/scenes/scene_fixture.h"
#include "engine/animation/animator.h"
#include "engine/animation/string_hash.h"
#include "engine/colliders.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/render/renderer.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/scene_file.h"
#include "engine/scene_loader.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "scenarios/scene_components.h"
#include "scenarios/tutorial/help_arrow_view.h"
#include "toolkit/toolkit_components.h"
#include "ui/scene_components.h"
#include "world/animation_ruler.h"
#include "app/definitions/definition_asset.h"
#include "world/camera_bounds.h"
#include "world/interactive_object.h"
#include "world/interactive_objects_db.h"
#include "world/player_spawn_point.h"
#include "world/player_teleporter.h"
#include "world/player_agent.h"
#include "world/scene_components.h"
#include "attic/scene_components.h"
#include "collecting/scene_components.h"
#include "shops/scene_components.h"
#include "shops/shop_3d.h"
#include "shops/shop_slot.h"
#include "shops/shop_slots_db.h"

namespace world {
namespace {

// Gives each test the engine and world of SceneFixture with the shipped assets as resource root.
// The base is built first, then the root, then the constructor body runs, which needs the root to
// read the layer table.
struct PackagedLocationsTest : app::testing::SceneFixture, ::testing::Test {
  engine::ScopedResourceRoot shipped{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};

  // Scenes and templates name their components by type, so every module registers its types before
  // a test reads a document. A module whose scenes gain new component types has to be registered
  // here too.
  PackagedLocationsTest() {
    engine::RegisterStandInComponents();
    toolkit::RegisterToolkitComponents();
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    world::RegisterSceneComponents();
    scenarios::RegisterSceneComponents();
    collecting::RegisterSceneComponents();
    attic::RegisterSceneComponents();
    shops::RegisterSceneComponents();
    engine::LayerTable::LoadFromResources();
  }
  // The layer table is static and outlives the fixture; resetting it keeps the shipped layers from
  // leaking into tests that run later in the same process.
  ~PackagedLocationsTest() override { engine::LayerTable::Reset(); }

  // Every component type named anywhere in the document's node records.
  static void Types(const nlohmann::json& node, std::vector<std::string>& out) {
    // Walks the node first and its children after it, and keeps repeated types so that callers can
    // count them. A node without "components" or "children" reads as an empty array, which also
    // ends the recursion at the leaves.
    for (const auto& component : node.value("components", nlohmann::json::array())) out.push_back(component["type"]);
    for (const auto& child : node.value("children", nlohmann::json::array())) Types(child, out);
  }
};

TEST_F(PackagedLocationsTest, EveryShippedSceneAndTemplateReadsCleanlyAndNoSceneCarriesTheDebugTeleport) {
  // The locations and the templates their heroine, shadow and touch panel come from.
  std::vector<engine::JsonResource> files;
  // The name filter touches the scenes only: "Scenes/LOC_City" stays, a scene without the LOC_
  // prefix is dropped, and names under Prefabs/Characters pass by the first condition.
  for (const char* folder : {"Scenes", "Prefabs/Characters"})
    for (auto& file : engine::Resources::LoadAllJson(folder))
      if (!file.name.starts_with("Scenes/") || file.name.starts_with("Scenes/LOC_")) files.push_back(std::move(file));
  for (const char* single : {"Prefabs/ShadowProjector", "Prefabs/UI/GameInput", "Prefabs/UI/NewGuiRoot",
                             "Prefabs/UI/MapView", "Prefabs/UnlockNPCPrefab", "Prefabs/Tutorial/HelpArrow"})
    files.push_back({single, *engine::Resources::LoadJson(single)});
  // Keeps the loop below from passing on too little. The six templates listed singly are always
  // among the files, so at least four more must have come from the two folders.
  EXPECT_GE(files.size(), 10u);
  {
    for (const auto& file : files) {
      SCOPED_TRACE(file.name);
      engine::FieldReport report;
      // A scene document has a "roots" array, a template one root. Both become a vector of records
      // here, so the reading and checking below is the same for the two kinds.
      const bool scene = file.value.contains("roots");
      const nlohmann::json* tops = scene ? engine::SceneFile::SceneRoots(file.value, report, file.name)
                                         : engine::SceneFile::TemplateRoot(file.value, report, file.name);
      ASSERT_NE(tops, nullptr);
      std::vector<nlohmann::json> records = scene ? std::vector<nlohmann::json>(tops->begin(), tops->end())
                                                  : std::vector<nlohmann::json>{*tops};
      // The same report has already gone through the root lookup, so an error or a warning from
      // either step fails the file. Warnings count as failures too.
      EXPECT_NE(engine::PreparedTree::Read(records, {}, report, file.name), nullptr);
      EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors.front());
      EXPECT_TRUE(report.warnings.empty()) << (report.warnings.empty() ? "" : report.warnings.front());
      std::vector<std::string> types;
      for (const auto& record : records) Types(record, types);
      if (scene) {
        EXPECT_EQ(std::count(types.begin(), types.end(), "DebugCityTeleportItem"), 0) << "a developer shortcut";
      }
    }
  }
}

TEST_F(PackagedLocationsTest, TheWorldLocationsHaveAWalkableMeshInAreaOneAroundTheirStartPoint) {
  engine.GetSceneLoader().LoadBuildList();
  for (const char* name : {"LOC_BusStop", "LOC_City"}) {
    SCOPED_TRACE(name);
    // The capture starts before the load, so messages written while the scene is read are caught
    // as well as those of the first frame. Only errors that mention the navigation mesh fail the
    // test.
    engine::LogCapture log;
    engine.GetSceneLoader().LoadScene(name);
    engine.Step(0.02f);
    for (const auto& line : log.Messages(engine::LogLevel::Error))
      EXPECT_EQ(line.find("[NavMesh]"), std::string::npos) << line;
    const engine::Scene* scene = world.GetSceneByName(name);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(engine::nav::NavMesh::HasMesh(*scene));
    // The point must lie within 0.05 of walkable ground. A layer index of 6 read as a mask is
    // binary 110, which admits areas 1 and 2 and leaves out area 0, so a mesh baked in area 0
    // would fail here although HasMesh is true.
    const glm::vec3 start = world.FindNode("StartPoint")->GetTransform().GetPosition();
    // The heroine's mask, the index of "Navigation" taken as a mask, admits the ground's area.
    EXPECT_TRUE(engine::nav::NavMesh::SamplePosition(start, 0.05f, engine::LayerTable::NameToLayer("Navigation")));
    for (const char* node : {"FadeRoots", "Rain", "StreetLamps"}) EXPECT_NE(world.FindNode(node), nullptr) << node;
  }
}

TEST_F(PackagedLocationsTest, TheAtticCarriesItsCameraLimits) {
  engine.GetSceneLoader().LoadBuildList();
  engine::LogCapture quiet;
  engine.GetSceneLoader().LoadScene("LOC_Attic_Level1");
  engine.Step(0.02f);
  engine::Node* node = world.FindNode("CameraBounds");
  ASSERT_NE(node, nullptr);
  const auto* bounds = node->GetComponent<CameraBounds>();
  ASSERT_NE(bounds, nullptr);
  // The left limit is the larger number, so code that clamps between the two has to take _right as
  // the low end and _left as the high end.
  EXPECT_GT(bounds->_left, bounds->_right);
  EXPECT_LT(bounds->Distance().Near, bounds->Distance().Far);
}

TEST_F(PackagedLocationsTest, TheHeroineTemplatesCarryTheirAnimatorColliderAndOutline) {
  for (const char* heroine : {"Tirelle", "Ebrith", "Olvane", "Idrel"}) {
    SCOPED_TRACE(heroine);
    auto prefab = engine::Template::Load(std::string("Prefabs/Characters/") + heroine);
    ASSERT_NE(prefab, nullptr);
    engine::Node* copy = nullptr;
    {
      engine::LogCapture quiet;
      // The capture lives only for this call, while the copy is declared outside the block because
      // the checks below need it.
      copy = engine::Instantiate(*prefab);
    }
    ASSERT_NE(copy, nullptr);
    auto* agent = copy->GetComponent<PlayerAgent>();
    ASSERT_NE(agent, nullptr);
    // The search covers her own node as well as the children; the layout decides below whether a
    // ruler is required.
    auto* animator = copy->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    // Parameters are looked up by hash, so a name changed in the controller asset would not show
    // up at compile time; this check catches it.
    for (const char* parameter : {"Forward", "LockableAngle", "NonLockableAngle"})
      EXPECT_TRUE(animator->HasParameter(engine::StringToHash(parameter))) << parameter;
    // On her own node the agent takes the root motion; on a child a ruler must be there.
    if (&animator->GetNode() != copy) {
      EXPECT_NE(animator->GetNode().GetComponent<AnimationRuler>(), nullptr);
    }
    auto* capsule = copy->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(copy->GetLayer(), engine::LayerTable::NameToLayer("Player"));
    engine::Node* outline = copy->FindChild("Outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetLayer(), 10) << "the outline camera's mask 1024 is layer 10 by number";
    // Removed at once, so the next heroine is checked in a world without this copy.
    engine::DestroyImmediate(copy);
  }
}

// Each heroine carries the help arrow around a pivot of her own with its three poses, and the city's pointer
// has a target and a visible part whose material fades by "_alpha".
TEST_F(PackagedLocationsTest, TheHeroinesCarryTheHelpArrowAndTheCityItsPointer) {
  auto arrow = engine::Template::Load("Prefabs/Tutorial/HelpArrow");
  ASSERT_NE(arrow, nullptr);
  for (const char* heroine : {"Tirelle", "Ebrith", "Olvane", "Idrel"}) {
    SCOPED_TRACE(heroine);
    auto prefab = engine::Template::Load(std::string("Prefabs/Characters/") + heroine);
    ASSERT_NE(prefab, nullptr);
    engine::LogCapture quiet;
    engine::Node* copy = engine::Instantiate(*prefab);
    ASSERT_NE(copy, nullptr);
    auto* view = copy->GetComponent<scenarios::HelpArrowView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_rotateAxelPointer.Get(), nullptr);
    // The pivot must be a direct child of the heroine's root; a reference to a shared node or to
    // one deeper in the tree fails.
    EXPECT_EQ(view->_rotateAxelPointer.Get()->GetParent(), &copy->GetTransform()) << "a pivot of her own";
    EXPECT_EQ(view->_transformDefenitions.size(), 3u);
    EXPECT_FLOAT_EQ(view->_distanceFromPlayer, 3.f);
    EXPECT_FLOAT_EQ(view->smoothTime, 0.07f);
    EXPECT_EQ(view->_arrowPrefab.Path(), "Prefabs/Tutorial/HelpArrow");
    engine::DestroyImmediate(copy);
  }
  engine::Node* arrowCopy = nullptr;
  {
    engine::LogCapture quiet;
    arrowCopy = engine::Instantiate(*arrow);
  }
  ASSERT_NE(arrowCopy, nullptr);
  // The visible part is found by its place as first child, not by name, so the order of children
  // in the template matters. The city's pointer below follows the same rule.
  engine::Transform* inner = arrowCopy->GetTransform().GetChild(0);
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->GetNode().GetComponent<engine::Renderer>(), nullptr) << "the part that is seen and posed";
  engine::DestroyImmediate(arrowCopy);

  engine.GetSceneLoader().LoadBuildList();
  {
    engine::LogCapture quiet;
    engine.GetSceneLoader().LoadScene("LOC_City");
    engine.Step(0.02f);
  }
  engine::Node* node = world.FindNode("TutorialPointer");
  ASSERT_NE(node, nullptr);
  auto* pointer = node->GetComponent<scenarios::TutorialPointer>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_NE(pointer->Target.Get(), nullptr);
  engine::Transform* visible = node->GetTransform().GetChild(0);
  ASSERT_NE(visible, nullptr);
  auto* renderer = visible->GetNode().GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  // An empty list would let the loop below pass without checking anything. Each material needs the
  // "_alpha" float, since one without it could not take part in the fade.
  ASSERT_FALSE(renderer->GetMaterials().empty());
  for (const auto& material : renderer->GetMaterials()) {
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->HasFloat("_alpha"));
  }
}

// The rules the location designers keep: arrivals stand outside every exit's radius (or the heroine would be
// asked to leave at once), one start point per location and no other point called so, and every placed
// interactive object can be tapped and has its design record, named once.
TEST_F(PackagedLocationsTest, SpawnPointsExitsAndInteractiveObjectsFollowTheContentRules) {
  auto db = app::DefinitionAsset::Load<InteractiveObjectsDB>("Definitions/InteractiveObjectsDB");
  ASSERT_NE(db, nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(db->Duplicates().empty()) << core::EnumToString(db->Duplicates().front());
  engine.GetSceneLoader().LoadBuildList();
  // Totals over all three scenes, compared with minimums at the end so that the rules cannot hold
  // merely because nothing was found.
  int objects = 0, exits = 0;
  for (const char* name : {"LOC_BusStop", "LOC_City", "LOC_Attic_Level1"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    engine.GetSceneLoader().LoadScene(name);
    engine.Step(0.02f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "_actionTapProcessor is null"));
    const auto points = world.FindComponentsOfType<PlayerSpawnPoint>();
    const auto teleporters = world.FindComponentsOfType<PlayerTeleporter>();
    int starts = 0;
    for (const PlayerSpawnPoint* point : points) {
      // The flag adds 0 or 1. The total is taken over the whole world, so the expected 1 also
      // needs the points of the scene loaded before to be gone.
      starts += point->StartPoint;
      if (!point->StartPoint) {
        EXPECT_NE(point->SpawnPointName, "StartPoint") << point->GetNode().GetPath();
      }
      // Each arrival point, the start point included, is measured against each exit of the
      // location. The comparison is strict: with a ReactionDistance of 2, a point exactly 2 away
      // fails.
      for (const PlayerTeleporter* exit : teleporters)
        EXPECT_GT(glm::distance(point->GetTransform().GetPosition(), exit->GetTransform().GetPosition()),
                  exit->ReactionDistance)
            << point->GetNode().GetPath() << " inside " << exit->GetNode().GetPath();
    }
    EXPECT_EQ(starts, 1);
    for (const InteractiveObject* object : world.FindComponentsOfType<InteractiveObject>(true)) {
      SCOPED_TRACE(object->GetNode().GetPath());
      EXPECT_TRUE(object->_actionTapProcessor);
      // FindPersonLocation writes its result here, but only its return value matters. An object
      // passes if it is the attic's, belongs to a person with a known location, or leads to a
      // teleport other than EMPTY.
      app::Teleport at = app::Teleport::EMPTY;
      EXPECT_TRUE(object->ID() == InteractiveObjectID::Attic || db->FindPersonLocation(object->ID(), at) ||
                  db->GetTeleportByInteractiveID(object->ID()) != app::Teleport::EMPTY);
      ++objects;
    }
    exits += static_cast<int>(teleporters.size());
  }
  EXPECT_GE(objects, 10);
  EXPECT_GE(exits, 2);
}

}  // namespace
}  // namespace world

namespace world {
namespace {

// The city's shop interiors and the booth definitions name the same booths: every booth in the scene has its
// definition under its interior's shop, and every definition of the three shops has its booth; each
// interior has its camera (off), its poses and its two tap targets on the shops' tap layer.
TEST_F(PackagedLocationsTest, TheCitysShopInteriorsCarryExactlyTheDefinedBooths) {
  auto db = app::DefinitionAsset::Load<shops::ShopSlotsDB>("Definitions/ShopSlotsDB");
  ASSERT_NE(db, nullptr);
  engine.GetSceneLoader().LoadBuildList();
  // Opened before the load, because the last check looks for errors naming Shop3D that may be
  // written while the scene is read.
  engine::LogCapture log;
  engine.GetSceneLoader().LoadScene("LOC_City");
  engine.Step(0.02f);
  const auto interiors = world.FindComponentsOfType<shops::Shop3D>(true);
  std::vector<shops::ShopID> ids;
  for (const shops::Shop3D* interior : interiors) {
    SCOPED_TRACE(interior->GetNode().GetPath());
    ids.push_back(interior->ShopID());
    ASSERT_NE(interior->ShopCamera(), nullptr);
    // Looks at the camera node's own switch, so an inactive parent would not be enough to pass.
    EXPECT_FALSE(interior->ShopCamera()->GetNode().ActiveSelf());
    EXPECT_LT(interior->GetTransform().GetPosition().y, -50.f) << "out of the main camera's sight";
    for (const char* target : {"Sell", "HardCorner"}) {
      engine::Node* node = interior->GetNode().FindChild(target);
      ASSERT_NE(node, nullptr) << target;
      EXPECT_EQ(node->GetLayer(), engine::LayerTable::NameToLayer("3DUI")) << target;
    }
    std::vector<std::int32_t> inScene;
    for (const auto& slot : interior->GetNode().GetComponentsInChildren<shops::ShopSlot>(true)) {
      inScene.push_back(slot->SlotID());
      ASSERT_NE(slot->SlotCameraPosition(), nullptr) << slot->SlotID();
    }
    std::vector<std::int32_t> defined = db->GetSlotIDsByShopId(interior->ShopID());
    // Scene order and definition order need not agree, so both lists are sorted first. Comparing
    // whole lists also catches repeats: booths 1, 1, 2 do not match definitions 1, 2.
    std::sort(inScene.begin(), inScene.end());
    std::sort(defined.begin(), defined.end());
    EXPECT_EQ(inScene, defined);
  }
  std::sort(ids.begin(), ids.end());
  // Sorting puts the ids in the order of the enum's values, and the expected list has to follow
  // it. Equality also means exactly one interior for each shop.
  EXPECT_EQ(ids, (std::vector<shops::ShopID>{shops::ShopID::Main, shops::ShopID::Photo, shops::ShopID::Garden}));
  for (const auto& line : log.Messages(engine::LogLevel::Error)) EXPECT_EQ(line.find("Shop3D"), std::string::npos) << line;
}

}  // namespace
}  // namespace world
