// The packaged wardrobe and attic content: what the wardrobe model and the attic level expect of the design
// data, checked over the shipped files without a single warning or error line.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/definitions/attic_slot_count_db.h"
#include "app/definitions/clothes_db_asset.h"
#include "app/definitions/definition_asset.h"
#include "app/definitions/unlocks_db.h"
#include "app/scene_components.h"
#include "attic/scene_components.h"
#include "core/enum_info.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/render_records.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/world.h"
#include "../engine/recorder.h"

namespace attic {
namespace {

using world::CharacterType;

// Reads a shipped file as plain JSON, past the engine's loaders, so that the raw data can be
// compared with what the engine builds. A file that can't be opened is recorded as a failure and
// gives a null value; malformed text makes the parser throw.
nlohmann::json Packaged(const std::string& path) {
  std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/assets/" + path);
  EXPECT_TRUE(file.good()) << path;
  return file.good() ? nlohmann::json::parse(file) : nlohmann::json();
}

// The engine fixture is the first base, so the world exists before the members and outlives them.
// Component types are registered in the constructor, before a test builds any node from the data.
struct AtticContentTest : engine::testing::EngineFixture, ::testing::Test {
  AtticContentTest() {
    engine::RegisterStandInComponents();
    app::RegisterSceneComponents();
  }
  ~AtticContentTest() override {
    // Runs after each test body while the log is still alive, so a warning or error from loading
    // fails the test even when its own checks pass.
    for (const auto& line : log.Lines())
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.message;
  }
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::LogCapture log;
};

TEST_F(AtticContentTest, TheWardrobeHasOneDefaultOfEachTypePerHeroineUniqueNamesAndItsPremiumCostume) {
  const auto asset = app::DefinitionAsset::Load<app::ClothesDBAsset>("Definitions/ClothesDB");
  ASSERT_NE(asset, nullptr);
  // The models are built under a node of this test's world, so they live as long as that world.
  const auto db = asset->Build(*world.CreateNode("Clothes"), "ClothesDB");
  std::map<std::pair<CharacterType, ClothesType>, int> defaults;
  std::set<std::string> names;
  std::set<std::string> sprites;
  const nlohmann::json atlas = Packaged("Sprites/Items.json");
  // Clothes refer to their picture by name only, so the names are gathered from the atlas to catch
  // one that has no sprite.
  for (const auto& sprite : atlas["sprites"]) sprites.insert(sprite["name"].get<std::string>());
  for (const auto& clothes : db->ClothesDatas) {
    SCOPED_TRACE(clothes.Name);
    // The insertion reports false for a name already present, which is how a duplicate shows up.
    EXPECT_TRUE(names.insert(clothes.Name).second);
    if (clothes.DefaultClothes) ++defaults[{clothes.Character, clothes.ClothesType}];
    ASSERT_NE(clothes.ClothesMaterial, nullptr);
    EXPECT_EQ(clothes.ClothesMaterial->GetName().find("Body"), std::string::npos) << clothes.ClothesMaterial->GetName();
    engine::Node* model = clothes.ClothesModel.Get();
    ASSERT_NE(model, nullptr);
    // The models are kept inactive, so the renderer search below passes true to take in inactive
    // nodes.
    EXPECT_FALSE(model->ActiveInHierarchy());
    EXPECT_NE(model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true), nullptr);
    // The heroine templates' skeleton starts at "Hips".
    EXPECT_NE(model->GetTransform().Find("Hips"), nullptr);
    EXPECT_TRUE(sprites.contains(clothes.ClothesImage)) << clothes.ClothesImage;
    // An unlockable piece must cost nothing, and a piece that is neither unlockable nor a default
    // must have a price. The cost of a default that isn't unlockable is left open.
    if (clothes.IsUnlockable()) {
      EXPECT_TRUE(clothes.GetCurrencyData().IsZeroCost());
    }
    if (!clothes.DefaultClothes && !clothes.IsUnlockable()) {
      EXPECT_FALSE(clothes.GetCurrencyData().IsZeroCost());
    }
  }
  for (CharacterType heroine : core::EnumValues<CharacterType>()) {
    // A pair that was never counted reads as 0 from the map, so a missing default fails just as a
    // second one does. The inner parentheses keep the macro from splitting its argument at the
    // comma in the braces.
    EXPECT_EQ((defaults[{heroine, ClothesType::Costume}]), 1) << core::EnumToString(heroine);
    EXPECT_EQ((defaults[{heroine, ClothesType::Hat}]), 1) << core::EnumToString(heroine);
  }
  const ClothesData* premium = db->GetClothesData("Prem_Tirelle_1");
  ASSERT_NE(premium, nullptr);
  EXPECT_EQ(premium->Character, CharacterType::Tirelle);
  EXPECT_EQ(premium->ClothesType, ClothesType::Costume);
  // This costume has to be bought: it is neither given at the start nor unlocked, and its Hard
  // amount is above zero.
  EXPECT_FALSE(premium->DefaultClothes || premium->IsUnlockable());
  EXPECT_GT(premium->GetCurrencyData().Hard(), 0);

  ASSERT_EQ(db->ClothingSets.size(), 4u);
  for (const auto& set : db->ClothingSets) {
    SCOPED_TRACE(set.Name);
    const auto pair = db->GetClothingSetDatas(&set);
    // Both pointers are checked before use, and the assertion ends the test if a set names clothes
    // that don't exist. The order is fixed: costume first, then hat.
    ASSERT_TRUE(pair.size() == 2 && pair[0] && pair[1]);
    EXPECT_EQ(pair[0]->ClothesType, ClothesType::Costume);
    EXPECT_EQ(pair[1]->ClothesType, ClothesType::Hat);
    EXPECT_EQ(pair[0]->Character, set.Character);
    EXPECT_EQ(pair[1]->Character, set.Character);
    // Together with the price rule above, this means that the pieces of a set cost nothing.
    EXPECT_TRUE(pair[0]->IsUnlockable() && pair[1]->IsUnlockable());
  }
}

TEST_F(AtticContentTest, EveryAtticLevelHasSlotCountsAndAFurnishedSceneInTheBuildList) {
  const auto unlocks = app::DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB");
  const auto counts = app::DefinitionAsset::Load<app::AtticSlotCountDB>("Definitions/AtticSlotCountDB");
  ASSERT_TRUE(unlocks && counts);
  const auto* attic = unlocks->GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_Attic);
  ASSERT_NE(attic, nullptr);
  // Besides fixing the number of levels, this keeps the index into the four expected pairs below
  // in range.
  ASSERT_EQ(attic->UpgradeLevels.size(), 4u);
  std::set<std::string> buildList;
  const nlohmann::json list = Packaged("Scenes/BuildList.json");
  for (const auto& scene : list["scenes"]) buildList.insert(scene.get<std::string>());
  // Frames come first and vases second, one entry for each level from 0: level 0 has 2 and 1,
  // level 3 has 5 and 4.
  const std::vector<std::pair<std::int32_t, std::int32_t>> framesAndVases = {{2, 1}, {3, 2}, {4, 3}, {5, 4}};
  for (std::size_t level = 0; level < attic->UpgradeLevels.size(); ++level) {
    const std::string scene = "LOC_Attic_Level" + std::to_string(level);
    SCOPED_TRACE(scene);
    // The level is an index counted from 0, and the same number is the key of the slot counts and
    // the end of the scene's name.
    ASSERT_TRUE(counts->SlotCounts().contains(static_cast<std::int32_t>(level)));
    const auto& levelCounts = counts->SlotCounts().at(static_cast<std::int32_t>(level));
    EXPECT_EQ(levelCounts.at(shops::DecorType::Frame), framesAndVases[level].first);
    EXPECT_EQ(levelCounts.at(shops::DecorType::Vase), framesAndVases[level].second);
    // The build list names a scene without its extension, while the file read below needs
    // ".scene".
    EXPECT_TRUE(buildList.contains("Scenes/" + scene));
    std::map<std::string, int> components;
    std::set<std::string> roots;
    const nlohmann::json file = Packaged("Scenes/" + scene + ".scene");
    for (const auto& root : file["roots"]) {
      roots.insert(root["name"].get<std::string>());
      // Only components directly on root nodes are counted here, so the managers and markers
      // checked below must sit at the top of the scene. A root without components gives an empty
      // array and adds nothing.
      for (const auto& component : root.value("components", nlohmann::json::array()))
        ++components[component["type"].get<std::string>()];
    }
    EXPECT_EQ(components["AtticManager"], 1);
    EXPECT_EQ(components["CameraBounds"], 1);
    EXPECT_EQ(components["CameraAtticStartPosition"], 1);
    EXPECT_EQ(components["PlayerSpawnPoint"], 1);
    for (const char* node : {"StartPoint", "CameraBounds", "AtticCameraStart", "AtticBook", "NewYearQuest"})
      EXPECT_TRUE(roots.contains(node)) << node;
  }
}

TEST_F(AtticContentTest, TheCityHasTheAtticEntranceByItsDoorOutsideEveryTeleporter) {
  glm::vec3 entrance{};
  bool found = false, door = false;
  std::vector<std::pair<glm::vec3, float>> teleporters;
  const nlohmann::json city = Packaged("Scenes/LOC_City.scene");
  for (const auto& root : city["roots"]) {
    // A root without a position counts as standing at the origin. Root positions need no parent
    // transform, so they can be compared directly.
    const auto p = root.value("position", std::vector<float>{0, 0, 0});
    for (const auto& component : root.value("components", nlohmann::json::array())) {
      const std::string type = component["type"];
      const auto& fields = component.value("fields", nlohmann::json::object());
      if (type == "PlayerSpawnPoint" && fields.value("SpawnPointName", "") == "AtticEntrance") {
        // The default is true, so a spawn point that leaves the field out fails; it has to say
        // false itself.
        EXPECT_FALSE(fields.value("StartPoint", true));
        entrance = {p[0], p[1], p[2]};
        found = true;
      }
      if (type == "AtticEntrance") door = fields.value("_id", 0) == 77;
      // Teleporters are collected first and measured after the loop, because the entrance may come
      // later in the file than they do.
      if (type == "PlayerTeleporter") teleporters.push_back({{p[0], p[1], p[2]}, fields.value("ReactionDistance", 0.f)});
    }
  }
  EXPECT_TRUE(found && door);
  // Without a teleporter the loop below would check nothing and the test would pass for no reason.
  ASSERT_FALSE(teleporters.empty());
  // The distance must be strictly greater than the radius: with a ReactionDistance of 2, an
  // entrance exactly 2 away fails.
  for (const auto& [where, radius] : teleporters) EXPECT_GT(glm::distance(where, entrance), radius);
}


// Every component of the node and its subtree, by type.
void CountComponents(const nlohmann::json& node, std::map<std::string, int>& counts, std::set<int>& types,
                     std::set<int>& heroines) {
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    const std::string type = component["type"].get<std::string>();
    ++counts[type];
    // The defaults used below are chosen so that a missing field fails where a value is required:
    // area reads as 0 instead of 1, and CreatesHeroine reads as true. A missing point type reads
    // as 0, which is a valid type.
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    if (type == "PointOfInterest") types.insert(fields.value("Type", 0));
    if (type == "CharacterAtticAI") heroines.insert(fields.value("_characterType", -1));
    if (type == "NavMeshSurface") EXPECT_EQ(fields.value("area", 0), 1) << node["name"];
    if (type == "PlayerSpawnPoint") EXPECT_FALSE(fields.value("CreatesHeroine", true));
  }
  // The children add to the same map and sets, so the caller gets totals for the whole tree. The
  // caller must pass empty ones to count a single scene.
  for (const auto& child : node.value("children", nlohmann::json::array())) CountComponents(child, counts, types, heroines);
}

TEST_F(AtticContentTest, EveryAtticHasFourIdleHeroinesPointsOfEachMachineAndAFloorInTheNavigationArea) {
  // The controller names the attic's hooks.
  RegisterSceneComponents();
  const auto controller = engine::Assets::Load<engine::AnimatorController>("Animation/AtticHeroine");
  ASSERT_NE(controller, nullptr);
  std::set<std::string> machines;
  // Only the machines of the first layer are gathered; a controller without layers makes at(0)
  // throw and fails the test.
  for (const auto& machine : controller->GetLayers().at(0).machines) machines.insert(machine.name);
  // Pairs the number stored in a point's Type field with the machine it needs. Numbers left out
  // here, such as 4, are not allowed in a scene and stop the test at the assertion below.
  const std::map<int, std::string> machineOfType = {{0, "IdleEntry"}, {1, "Sofa"}, {2, "Computer"}, {3, "Guitar"},
                                                     {5, "Torchere"}, {8, "Watching_pictures"}};
  for (int level = 0; level < 4; ++level) {
    const std::string scene = "LOC_Attic_Level" + std::to_string(level);
    SCOPED_TRACE(scene);
    std::map<std::string, int> counts;
    std::set<int> types, heroines;
    bool controllerRoot = false;
    const nlohmann::json file = Packaged("Scenes/" + scene + ".scene");
    for (const auto& root : file["roots"]) {
      // One matching root is enough, and the later roots don't clear the flag.
      controllerRoot |= root["name"] == "PointOfInterestController";
      CountComponents(root, counts, types, heroines);
    }
    EXPECT_TRUE(controllerRoot);
    EXPECT_GE(counts["PointOfInterest"], 6);
    EXPECT_EQ(counts["AtticLampSwitcher"], 1);
    EXPECT_EQ(counts["AtticShowHideGameObject"], 1);
    EXPECT_EQ(counts["AtticCharacterAdjustment"], 1);
    EXPECT_EQ(counts["NavMeshSurface"], 1);
    // The sets must be equal, so a heroine with no _characterType, which reads as -1, fails as
    // surely as a missing one.
    EXPECT_EQ(heroines, (std::set<int>{0, 1, 2, 3}));
    // Every point's type has its machine in the heroines' controller.
    for (int type : types) {
      ASSERT_TRUE(machineOfType.contains(type)) << type;
      EXPECT_TRUE(machines.contains(machineOfType.at(type))) << type;
    }
  }
  for (const char* heroine : {"Tirelle", "Ebrith", "Olvane", "Idrel"}) {
    const nlohmann::json file = Packaged(std::string("Prefabs/Characters/") + heroine + "Attic.template");
    // A template holds a single root node, unlike a scene with its list of roots, so one call
    // covers the whole prefab.
    const nlohmann::json& root = file["root"];
    std::map<std::string, int> counts;
    // The counting function needs both sets, but only the component counts are checked for a
    // template.
    std::set<int> types, heroines;
    CountComponents(root, counts, types, heroines);
    // Each of these must occur once in the whole tree, whether on the root or on a child.
    for (const char* type : {"Animator", "CharacterAtticAgent", "SkinnedMeshManager", "FXContainer"})
      EXPECT_EQ(counts[type], 1) << heroine << " " << type;
    EXPECT_EQ(counts["SkinnedMeshRenderer"], 2) << heroine;
  }
}

}  // namespace
}  // namespace attic
