/*
 * Checks the manager that renders a dressed heroine into a texture. The fixture writes a small
 * heroine template, links it to a provider, passes that to a player model and gives the manager
 * the model and a camera. Creating a portrait then copies the template under the camera, dresses
 * the copy in a costume and a hat and points the camera at a new target. The tests check that
 * copy, its release on replacement or removal, and the result when there is no template.
 */
#include "app/scenes/render_texture_manager.h"

#include <gtest/gtest.h>

#include "app/models/skinned_mesh_manager.h"
#include "app/scene_components.h"
#include "app/scenes/scene_fixture.h"
#include "attic/heroines/character_attic_agent.h"
#include "attic/fake_clothes_switcher_model.h"
#include "attic/scene_components.h"
#include "engine/animation/animation_components.h"
#include "engine/animation/animator.h"
#include "engine/log.h"

namespace app {
namespace {

using NoClothesChanges = attic::testing::FakeClothesSwitcherModel;

// The renderer fields are node paths that begin with the root's own name. The agent and the
// animator are there so that a test can see them gone from the copy.
constexpr const char* kEbrith = R"({"root": {"name": "Ebrith",
  "components": [{"type": "SkinnedMeshManager",
                  "fields": {"bodyMeshRenderer": "Ebrith/Body", "headMeshRenderer": "Ebrith/Head"}},
                 {"type": "CharacterAtticAgent"}, {"type": "Animator"}],
  "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
               {"name": "Head", "components": [{"type": "SkinnedMeshRenderer"}]},
               {"name": "Hips", "children": [{"name": "Spine"}]}]}})";

struct RenderTextureManagerTest : testing::SceneFixture, ::testing::Test {
  RenderTextureManagerTest() {
    // The template names its components as strings, so their types have to be registered before it
    // is loaded.
    RegisterSceneComponents();
    attic::RegisterSceneComponents();
    engine::RegisterAnimationComponents();
    Put("Heroines/EbrithAttic.template", kEbrith);
    engine::LogCapture quiet;
    auto* provider = Node("Singletones")->AddComponent<PrefabsProvider>();
    provider->_ebrithAtticPrefab = NodeCacheLink("Heroines/EbrithAttic");
    auto player = std::make_shared<PlayerModel>();
    player->SaveController = nullptr;
    player->PrefabsProvider = engine::Ref<PrefabsProvider>::FromThis(provider);
    player->ClothesSwitcherModel = std::make_shared<NoClothesChanges>();
    // The model is built without a container, so the hook that follows injection is called by
    // hand, after its members are set.
    player->OnInjected();

    engine::Node* monitor = Node("CharTextureMonitor");
    manager = monitor->AddComponent<RenderTextureManager>();
    engine::Node* cameraNode = Node("Camera", monitor);
    camera = cameraNode->AddComponent<engine::Camera>();
    // Starts inactive so that a test can tell that CreateRenderTexture turns it on.
    cameraNode->SetActive(false);
    manager->_camera = engine::Ref<engine::Camera>::FromThis(camera);
    manager->_characterPosition = {0.0f, -1.0f, 3.0f};
    manager->_characterRotation = {0.0f, 180.0f, 0.0f};
    manager->PlayerModel = player;

    costume = Clothes("gown", "Gown_red");
    hat = Clothes("crown", "Crown_gold");
  }
  // Empties the shared cache of loaded templates before the next test.
  ~RenderTextureManagerTest() override { CacheLinkSync::ClearCache(); }

  attic::ClothesData Clothes(const std::string& name, const std::string& material) {
    engine::Node* model = Node(name + " model");
    auto* renderer = Node("Mesh", model)->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(std::make_shared<engine::Mesh>(name));
    renderer->SetSharedMaterials({std::make_shared<engine::Material>(name + "_default")});
    // The bone is the clothes model's own Spine; sharing its name with the heroine's Spine is what
    // lets dressing rebind it.
    renderer->SetBones({engine::Ref<engine::Transform>::FromThis(&Node("Spine", model)->GetTransform())});
    attic::ClothesData clothes;
    clothes.Name = name;
    clothes.ClothesMaterial = std::make_shared<engine::Material>(material);
    clothes.ClothesModel = engine::Ref<engine::Node>::FromThis(model);
    return clothes;
  }
  static std::string FirstMaterial(const engine::Ref<engine::SkinnedMeshRenderer>& r) {
    return r->GetSharedMaterials().empty() ? "" : r->GetSharedMaterials()[0]->GetName();
  }

  RenderTextureManager* manager = nullptr;
  engine::Camera* camera = nullptr;
  attic::ClothesData costume, hat;
};

TEST_F(RenderTextureManagerTest, TheHeroineStandsDressedUnderTheCameraThatRendersIntoTheNewTarget) {
  auto target = manager->CreateRenderTexture(world::CharacterType::Ebrith, costume, hat, {256.7f, 128.2f});
  ASSERT_NE(target, nullptr);
  // The fraction is cut off, not rounded: 256.7 gives 256 and not 257.
  EXPECT_EQ(target->GetWidth(), 256);
  EXPECT_EQ(target->GetHeight(), 128);
  EXPECT_EQ(target->GetDepth(), 16);
  EXPECT_EQ(target->GetFormat(), engine::ui::TextureFormat::ARGB32);
  EXPECT_TRUE(target->IsCreated());
  EXPECT_EQ(camera->targetTexture, target);
  EXPECT_TRUE(camera->GetNode().ActiveInHierarchy());

  engine::Node* shown = manager->CurrentPrefab();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetParent(), &camera->GetNode());
  EXPECT_EQ(shown->GetTransform().GetLocalPosition(), glm::vec3(0.0f, -1.0f, 3.0f));
  EXPECT_EQ(shown->GetTransform().GetLocalScale(), glm::vec3(1.0f));
  // The template walks and animates; its copy neither walks nor moves by root motion.
  EXPECT_NE(manager->PlayerModel->GetCharacterPrefab(world::CharacterType::Ebrith, world::CharacterPlace::Attic)
                ->GetComponent<engine::Animator>(),
            nullptr);
  EXPECT_EQ(shown->GetComponent<attic::CharacterAtticAgent>(), nullptr);
  EXPECT_EQ(shown->GetComponent<engine::Animator>(), nullptr);

  const auto* dressed = shown->GetComponent<SkinnedMeshManager>();
  ASSERT_NE(dressed, nullptr);
  ASSERT_TRUE(dressed->bodyMeshRenderer.IsAlive());
  // The link must lead to the copy's own Body; were it still the template's, dressing would change
  // the shared original.
  EXPECT_EQ(&dressed->bodyMeshRenderer->GetNode(), shown->Find("Body"));
  EXPECT_EQ(dressed->bodyMeshRenderer->GetSharedMesh()->GetName(), "gown");
  EXPECT_EQ(FirstMaterial(dressed->bodyMeshRenderer), "Gown_red");
  EXPECT_EQ(FirstMaterial(dressed->headMeshRenderer), "Crown_gold");
  ASSERT_EQ(dressed->bodyMeshRenderer->GetBones().size(), 1u);
  // The bone is now the copy's Spine, so the gown follows this heroine and not the clothes model
  // it came from.
  EXPECT_EQ(dressed->bodyMeshRenderer->GetBones()[0].Get(), &shown->Find("Hips/Spine")->GetTransform());
}

TEST_F(RenderTextureManagerTest, EachPortraitReplacesTheLastAndRemovingReleasesBoth) {
  auto first = manager->CreateRenderTexture(world::CharacterType::Ebrith, costume, hat, {64, 64});
  engine::Ref<engine::Node> firstCopy = engine::Ref<engine::Node>::FromThis(manager->CurrentPrefab());
  auto second = manager->CreateRenderTexture(world::CharacterType::Ebrith, hat, costume, {32, 32});
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(firstCopy.IsAlive());
  // The test still holds the first texture, so its release is an explicit step and does not wait
  // for the last owner.
  EXPECT_FALSE(first->IsCreated());
  EXPECT_TRUE(second->IsCreated());
  // No frame has been stepped, so the old copy leaves the camera at once and not at the end of the
  // frame.
  EXPECT_EQ(camera->GetNode().GetChildCount(), 1);

  manager->ShowRenderTexture(false);
  EXPECT_FALSE(camera->GetNode().ActiveSelf());
  manager->ShowRenderTexture(true);
  manager->RemoveRenderTexture();
  EXPECT_EQ(manager->CurrentPrefab(), nullptr);
  // ShowRenderTexture(true) came just before, so it is the removal that turns the camera off.
  EXPECT_FALSE(camera->GetNode().ActiveSelf());
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_FALSE(second->IsCreated());
}

TEST_F(RenderTextureManagerTest, WithoutATemplateThereIsNoPortrait) {
  engine::LogCapture log;
  // The fixture links an attic template for Ebrith alone, so Idrel has none.
  EXPECT_EQ(manager->CreateRenderTexture(world::CharacterType::Idrel, costume, hat, {64, 64}), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[RenderTextureManager] No camera or no attic template"));
  EXPECT_EQ(camera->targetTexture, nullptr);
}

}  // namespace
}  // namespace app
