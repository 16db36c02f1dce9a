/*
 * Checks the player model: pass-through properties stored in the game state, and heroines dressed
 * in the clothes currently chosen. The fixture fills the model's dependencies by hand, with a fake
 * save, a fake wardrobe, a small clothes database and prefab links to templates, and then calls
 * OnInjected. Dressing is reached in two ways: GetCharacterPrefab dresses a prototype made from a
 * template, and the wardrobe's clothesSet event dresses the attic node registered for that
 * heroine. Both need a SkinnedMeshManager on the node to find the body and head renderers.
 */
#include "app/models/player_model.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"
#include "app/fake_save_controller.h"
#include "app/models/skinned_mesh_manager.h"
#include "app/scene_components.h"
#include "attic/fake_clothes_switcher_model.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;
using world::CharacterType;

using FakeClothesSwitcher = attic::testing::FakeClothesSwitcherModel;

engine::Ref<engine::Node> RefTo(engine::Node* node) { return engine::Ref<engine::Node>::FromThis(node); }

struct PlayerModelTest : testing::SceneFixture, ::testing::Test {
  PlayerModelTest() {
    RegisterSceneComponents();
    // The template carries the Hips/Spine skeleton that clothes are bound to, and names its two
    // renderers by path from the root.
    Put("Heroines/Ebrith.template", R"({"root": {"name": "Ebrith",
      "components": [{"type": "SkinnedMeshManager",
                      "fields": {"bodyMeshRenderer": "Ebrith/Body", "headMeshRenderer": "Ebrith/HeadMesh"}}],
      "children": [{"name": "Hips", "children": [{"name": "Spine"}]},
                   {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
                   {"name": "HeadMesh", "components": [{"type": "SkinnedMeshRenderer"}]}]}})");
    // A template with no SkinnedMeshManager, for the case where a character cannot be dressed.
    PutTemplate("Heroines/Bare", "Bare");
    engine::LogCapture quiet;
    provider = Node("Singletones")->AddComponent<PrefabsProvider>();
    provider->_ebrithAtticPrefab = NodeCacheLink("Heroines/Ebrith");
    provider->_olvanePrefab = NodeCacheLink("Heroines/Bare");

    clothesDb->ClothesDatas = {Clothes("ballgown", {"Body_skin", "Gown_default"}, "Gown_red"),
                               Clothes("crown", {"Crown_default"}, "Crown_gold")};
    switcher->costumes = {{CharacterType::Ebrith, "ballgown"}, {CharacterType::Idrel, "ballgown"}};
    // The database has no record of this name, so the head must stay untouched.
    switcher->hats = {{CharacterType::Ebrith, "unknown hat"}};

    model.SaveController = save;
    model.PrefabsProvider = engine::Ref<PrefabsProvider>::FromThis(provider);
    model.ClothesSwitcherModel = switcher;
    model.ClothesDb = clothesDb;
    // Called by hand because no container is involved. The model starts listening to the wardrobe
    // here, so the dependencies have to be set before.
    model.OnInjected();
  }
  // The link cache is shared beyond one fixture, so it is emptied to keep a template or prototype
  // of this test from reaching the next.
  ~PlayerModelTest() override { CacheLinkSync::ClearCache(); }

  // A heroine in the attic, with a skeleton and her two renderers.
  engine::Node* Heroine(const std::string& name) {
    engine::Node* root = Node(name);
    Node("Spine", Node("Hips", root));
    auto* manager = root->AddComponent<SkinnedMeshManager>();
    auto* bodyRenderer = Node("Body", root)->AddComponent<engine::SkinnedMeshRenderer>();
    auto* headRenderer = Node("HeadMesh", root)->AddComponent<engine::SkinnedMeshRenderer>();
    bodyRenderer->SetSharedMaterials({std::make_shared<engine::Material>("Body_skin")});
    headRenderer->SetSharedMaterials({std::make_shared<engine::Material>("Hair")});
    manager->bodyMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>::FromThis(bodyRenderer);
    manager->headMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>::FromThis(headRenderer);
    return root;
  }
  // Builds a clothes record with a model node of its own: a mesh named after the clothes, the
  // given default materials and one bone called "Spine". The worn material is kept apart in the
  // record, because dressing puts it in place of a default one.
  attic::ClothesData Clothes(const std::string& name, std::vector<std::string> materials, const std::string& worn) {
    engine::Node* clothesModel = Node(name + " model");
    auto* renderer = clothesModel->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(std::make_shared<engine::Mesh>(name));
    std::vector<std::shared_ptr<engine::Material>> list;
    for (const auto& m : materials) list.push_back(std::make_shared<engine::Material>(m));
    renderer->SetSharedMaterials(list);
    // This bone belongs to the clothes' own skeleton. Dressing must exchange it for the heroine's
    // bone of the same name, otherwise the mesh would not follow her.
    renderer->SetBones({engine::Ref<engine::Transform>::FromThis(&Node("Spine", clothesModel)->GetTransform())});
    attic::ClothesData clothes;
    clothes.Name = name;
    clothes.ClothesMaterial = std::make_shared<engine::Material>(worn);
    clothes.ClothesModel = RefTo(clothesModel);
    return clothes;
  }
  static std::vector<std::string> MaterialNames(const engine::SkinnedMeshRenderer& r) {
    std::vector<std::string> names;
    for (const auto& m : r.GetSharedMaterials()) names.push_back(m->GetName());
    return names;
  }

  std::shared_ptr<testing::FakeSaveController> save = std::make_shared<testing::FakeSaveController>();
  std::shared_ptr<FakeClothesSwitcher> switcher = std::make_shared<FakeClothesSwitcher>();
  std::shared_ptr<attic::ClothesDB> clothesDb = std::make_shared<attic::ClothesDB>();
  PrefabsProvider* provider = nullptr;
  PlayerModel model;
};

TEST_F(PlayerModelTest, TheLastVisitedLocationGivesItsMapUnlock) {
  // Locations without a map unlock, and the empty value, give 0.
  const std::pair<Teleport, std::int32_t> cases[] = {
      {Teleport::TELEPORT_ATTIC, 65536}, {Teleport::TELEPORT_PARK, 2},    {Teleport::TELEPORT_FOREST, 8},
      {Teleport::TELEPORT_CITY, 1},      {Teleport::TELEPORT_BUSSTOP, 0}, {Teleport::TELEPORT_SCHOOL, 0},
      {Teleport::EMPTY, 0},              {Teleport::TELEPORT_CITYGRAY, 0}};
  for (const auto& [teleport, unlock] : cases) {
    model.LastVisitedTeleportName(teleport);
    EXPECT_EQ(core::ToInt(model.GetMapUnlockByLastVisitedTeleportName()), unlock) << core::EnumName(teleport);
  }
  // Setting the location goes straight to the game state, so the last case of the loop is what
  // remains there.
  EXPECT_EQ(save->state.LastVisitedTeleportName, Teleport::TELEPORT_CITYGRAY);
}

TEST_F(PlayerModelTest, PassThroughsWriteTheGameState) {
  model.Character(CharacterType::Idrel);
  model.IsTutorialEnabled(false);
  model.FirstScenarioGiven(true);
  EXPECT_EQ(save->state.Character, CharacterType::Idrel);
  EXPECT_FALSE(save->state.IsTutorialEnabled);
  EXPECT_TRUE(model.FirstScenarioGiven());
  EXPECT_EQ(save->saves, 0);
}

TEST_F(PlayerModelTest, TheTemplateItselfIsDressedInTheCurrentClothes) {
  engine::Node* prefab = model.GetCharacterPrefab(CharacterType::Ebrith, world::CharacterPlace::Attic);
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->GetName(), "Ebrith");
  auto* manager = prefab->GetComponent<SkinnedMeshManager>();
  const engine::SkinnedMeshRenderer& bodyRenderer = *manager->bodyMeshRenderer;
  ASSERT_NE(bodyRenderer.GetSharedMesh(), nullptr);
  EXPECT_EQ(bodyRenderer.GetSharedMesh()->GetName(), "ballgown");
  // The body takes over the material list of the clothes: "Body_skin" stays and "Gown_default"
  // gives way to the worn "Gown_red".
  EXPECT_EQ(MaterialNames(bodyRenderer), (std::vector<std::string>{"Body_skin", "Gown_red"}));
  ASSERT_EQ(bodyRenderer.GetBones().size(), 1u);
  engine::Node* spine = prefab->Find("Hips/Spine");
  ASSERT_NE(spine, nullptr);
  // Compares addresses, not names, since the clothes model has a "Spine" as well.
  EXPECT_EQ(bodyRenderer.GetBones()[0].Get(), &spine->GetTransform());
  // A hat name without a record leaves the head as it was.
  EXPECT_TRUE(manager->headMeshRenderer->GetSharedMaterials().empty());
  EXPECT_EQ(manager->headMeshRenderer->GetSharedMesh(), nullptr);

  // The prototype is kept across scene loads, out of the active scenes, and given again while its template
  // is loaded; once the template link was let go, a new one is made from the template loaded again.
  EXPECT_FALSE(prefab->ActiveInHierarchy());
  EXPECT_EQ(prefab->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(model.GetCharacterPrefab(CharacterType::Ebrith, world::CharacterPlace::Attic), prefab);
  // Taken before the cache is cleared. A raw pointer could not tell that the old prototype is
  // gone, whereas this reference reports it through IsAlive.
  engine::Ref<engine::Node> first = engine::Ref<engine::Node>::FromThis(prefab);
  CacheLinkSync::ClearCache();
  engine::Node* again = model.GetCharacterPrefab(CharacterType::Ebrith, world::CharacterPlace::Attic);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(again->GetComponent<SkinnedMeshManager>()->bodyMeshRenderer->GetSharedMesh()->GetName(), "ballgown");
}

TEST_F(PlayerModelTest, ATemplateWithoutASkinnedMeshHolderIsReported) {
  engine::LogCapture log;
  // The prefab is still returned, undressed, and only the log tells of the absent component.
  engine::Node* prefab = model.GetCharacterPrefab(CharacterType::Olvane, world::CharacterPlace::Game);
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no SkinnedMeshManager component for Bare"));
}

TEST_F(PlayerModelTest, AClothesChangeDressesTheHeroinesAtticNode) {
  engine::Node* idrel = Heroine("Idrel in the attic");
  model.AddAtticCharacterObject(CharacterType::Idrel, *idrel);
  // Raising the event is all it takes: the model finds the registered node by character type and
  // puts on the costume the wardrobe names for her.
  switcher->clothesSet.Raise(CharacterType::Idrel);
  EXPECT_EQ(idrel->GetComponent<SkinnedMeshManager>()->bodyMeshRenderer->GetSharedMesh()->GetName(), "ballgown");

  // Replacing the node, then losing it with its scene.
  engine::Node* second = Heroine("Idrel again");
  model.AddAtticCharacterObject(CharacterType::Idrel, *second);
  // The model still has an entry for Idrel, but its node no longer exists. That must end in the
  // same message as for Tirelle, who was never registered, and not in access to a destroyed node.
  engine::DestroyImmediate(second);
  engine::LogCapture log;
  switcher->clothesSet.Raise(CharacterType::Idrel);
  switcher->clothesSet.Raise(CharacterType::Tirelle);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"There is no gameOject in attic type of Idrel",
                                      "There is no gameOject in attic type of Tirelle"}));
}

TEST_F(PlayerModelTest, DisposingStopsListeningToTheWardrobe) {
  model.OnDispose();
  engine::LogCapture log;
  // A model that was still listening would log an error here, since Tirelle has no attic node, so
  // an empty log proves that it stopped.
  switcher->clothesSet.Raise(CharacterType::Tirelle);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace app
