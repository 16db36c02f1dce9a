/*
 * Checks the layer table, shader registry, materials, renderers and cameras through their public
 * calls. Layers and shaders live in static tables that outlast a test, so their fixtures clear
 * them on destruction, while renderer and camera tests build nodes in the world that EngineFixture
 * supplies. Materials use their shader's queue unless they override it, renderers turn shared
 * materials into copies on request, and engine.Step runs the pass that calls the listeners with
 * each matching camera.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/texture.h"
#include "engine/recorder.h"

namespace engine::testing {
namespace {

// Loaded names stay in the static table, so the destructor clears them even when an ASSERT ends
// the test early.
struct LayerTableTest : ::testing::Test {
  ~LayerTableTest() override { LayerTable::Reset(); }
};

TEST_F(LayerTableTest, NamesLayersAndBuildsMasks) {
  EXPECT_EQ(LayerTable::NameToLayer("Default"), 0);
  ASSERT_TRUE(LayerTable::Load(nlohmann::json::parse(
      R"({"Layers": [{"Index": 5, "Name": "ClickEvent"}, {"Index": 8, "Name": "3DUI"}, {"Index": 0, "Name": "X"}]})")));
  EXPECT_EQ(LayerTable::NameToLayer("ClickEvent"), 5);
  EXPECT_EQ(LayerTable::LayerToName(8), "3DUI");
  // Layer 0 keeps its name.
  EXPECT_EQ(LayerTable::LayerToName(0), "Default");
  EXPECT_EQ(LayerTable::NameToLayer("Missing"), -1);
  EXPECT_EQ(LayerTable::LayerToName(40), "");

  // The unknown name adds no bit, and the two known layers give 32 | 256 = 288.
  const int mask = LayerTable::GetMask({"ClickEvent", "3DUI", "Missing"});
  EXPECT_EQ(mask, (1 << 5) | (1 << 8));
  EXPECT_TRUE(LayerTable::MaskContains(mask, 5));
  EXPECT_FALSE(LayerTable::MaskContains(mask, 0));
  // A mask of -1 has all 32 bits set, so layer 31 is in it. Layer 32 is past the last bit and must
  // be rejected by range, since shifting an int that far is undefined.
  EXPECT_TRUE(LayerTable::MaskContains(-1, 31));
  EXPECT_FALSE(LayerTable::MaskContains(-1, 32));
}

TEST_F(LayerTableTest, MalformedEntriesAreReportedAndSkipped) {
  LogCapture log;
  // An index given as a string and one that is out of range each cost one logged error, and the
  // valid entry after them still loads.
  EXPECT_TRUE(LayerTable::Load(nlohmann::json::parse(
      R"({"Layers": [{"Index": "5", "Name": "A"}, {"Index": 40, "Name": "B"}, {"Index": 3, "Name": "C"}]})")));
  EXPECT_EQ(LayerTable::NameToLayer("A"), -1);
  EXPECT_EQ(LayerTable::NameToLayer("B"), -1);
  EXPECT_EQ(LayerTable::NameToLayer("C"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_FALSE(LayerTable::Load(nlohmann::json::parse(R"({"Layer": []})")));
}

struct ShaderTest : ::testing::Test {
  ~ShaderTest() override { ShaderRegistry::Reset(); }
};

TEST_F(ShaderTest, TheRegistryFindsShadersByNameAndAlwaysHasThePlainDiffuseOne) {
  EXPECT_EQ(Shader::Find("Debug/Draw3D ZTest"), nullptr);
  ASSERT_TRUE(ShaderRegistry::Load(nlohmann::json::parse(
      R"({"Shaders": [{"Name": "Debug/Draw3D ZTest", "RenderQueue": 3000}, {"Name": "Unlit"}, {"RenderQueue": 1}]})")));
  auto shader = Shader::Find("Debug/Draw3D ZTest");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->GetRenderQueue(), 3000);
  EXPECT_EQ(Shader::Find("Unlit")->GetRenderQueue(), Shader::kDefaultRenderQueue);
  // Registering again hands out the same shader.
  EXPECT_EQ(ShaderRegistry::Register("Unlit", 5), Shader::Find("Unlit"));
  EXPECT_EQ(Shader::Find(Shader::kPlainDiffuseName), Shader::PlainDiffuse());
  // Reset drops the loaded shaders, yet the plain diffuse one can still be found, so a material
  // without a shader of its own works before any load.
  ShaderRegistry::Reset();
  EXPECT_EQ(Shader::Find("Unlit"), nullptr);
  EXPECT_NE(Shader::Find(Shader::kPlainDiffuseName), nullptr);
}

TEST(MaterialTest, PropertiesKeywordsAndCopies) {
  auto material = std::make_shared<Material>("Leaves");
  EXPECT_EQ(material->GetShader(), Shader::PlainDiffuse());
  EXPECT_EQ(material->GetRenderQueue(), Shader::kDefaultRenderQueue);
  // A property that was never set reads as zero, so HasFloat is the way to tell it from a stored
  // 0.
  EXPECT_FALSE(material->HasFloat("_Hue"));
  EXPECT_EQ(material->GetFloat("_Hue"), 0.f);
  EXPECT_EQ(material->GetTextureScale(Material::kMainTexture), glm::vec2(1.f));

  material->SetFloat("_Hue", 0.25f);
  material->SetColor("_Color", {0.5f, 0.25f, 1.f, 1.f});
  auto bark = std::make_shared<ui::Texture>("bark", 64, 64);
  material->SetMainTexture(bark);
  material->SetTextureOffset(Material::kMainTexture, {0.5f, 0.f});
  material->EnableKeyword("RECOLOR_HUE");
  material->SetRenderQueue(2450);

  // The original is changed after the copy is taken, so a copy that shared its storage would read
  // 1 instead of 0.25 and lose the keyword.
  auto copy = Material::CreateCopy(*material);
  material->SetFloat("_Hue", 1.f);
  material->DisableKeyword("RECOLOR_HUE");
  EXPECT_EQ(copy->GetName(), "Leaves");
  EXPECT_EQ(copy->GetFloat("_Hue"), 0.25f);
  EXPECT_EQ(copy->GetMainColor(), (Color{0.5f, 0.25f, 1.f, 1.f}));
  EXPECT_EQ(copy->GetTextureOffset(Material::kMainTexture), glm::vec2(0.5f, 0.f));
  // Textures are shared assets: the copy points to the same one.
  EXPECT_EQ(copy->GetMainTexture(), bark);
  EXPECT_EQ(copy->GetTextureScale(Material::kMainTexture), glm::vec2(1.f));
  EXPECT_TRUE(copy->IsKeywordEnabled("RECOLOR_HUE"));
  EXPECT_FALSE(material->IsKeywordEnabled("RECOLOR_HUE"));
  EXPECT_EQ(copy->GetRenderQueue(), 2450);
  // -1 removes the material's own queue of 2450, and the shader's queue applies again.
  copy->SetRenderQueue(-1);
  EXPECT_EQ(copy->GetRenderQueue(), Shader::kDefaultRenderQueue);
}

struct RendererTest : EngineFixture, ::testing::Test {};

TEST_F(RendererTest, OwnMaterialsAreCopiedOncePerSlotAndLeaveTheSharedOnesAlone) {
  auto bark = Material::Create(nullptr, "Bark");
  auto leaves = Material::Create(nullptr, "Leaves");
  auto* a = world.CreateNode("A")->AddComponent<Renderer>();
  auto* b = world.CreateNode("B")->AddComponent<Renderer>();
  a->SetSharedMaterials({bark, leaves});
  b->SetSharedMaterial(bark);

  // Asking for the materials copies both slots at once and puts the copies in the slots, so the
  // shared list read further down returns them too.
  const auto own = a->GetMaterials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->GetName(), "Bark (Instance)");
  EXPECT_NE(own[0], bark);
  EXPECT_TRUE(a->IsOwnMaterial(1));
  // A second request gives the same copies; the other renderer still shares the asset.
  EXPECT_EQ(a->GetMaterial(), own[0]);
  own[0]->SetFloat("_Amount", 1.f);
  EXPECT_EQ(bark->GetFloat("_Amount"), 0.f);
  EXPECT_EQ(b->GetSharedMaterial(), bark);
  EXPECT_EQ(a->GetSharedMaterials()[1], own[1]);

  // Assigning shared materials makes the slot shared again, whereas SetMaterials takes bark as it
  // is: the next GetMaterial returns bark itself and not a copy.
  a->SetSharedMaterials({leaves});
  EXPECT_FALSE(a->IsOwnMaterial(0));
  a->SetMaterials({bark});
  EXPECT_EQ(a->GetMaterial(), bark);
}

// Writes the cameras that render its node.
class SeenBy : public Behaviour, public ICameraRenderListener {
 public:
  // Kept in call order and not cleared between frames, so a test must empty it before checking a
  // later step.
  std::vector<std::string> cameras;
  void OnCameraRender(Camera& camera) override { cameras.push_back(camera.GetName()); }
};

TEST_F(RendererTest, TheRenderPassCallsListenersForEachCameraWhoseMaskHoldsTheNodesLayer) {
  auto* front = world.CreateNode("Front")->AddComponent<Camera>();
  auto* back = world.CreateNode("Back")->AddComponent<Camera>();
  auto* ui = world.CreateNode("Ui")->AddComponent<Camera>();
  front->depth = 2.f;
  back->depth = -1.f;
  ui->cullingMask = 1 << 5;

  Node* tree = world.CreateNode("Tree");
  tree->AddComponent<Renderer>();
  auto* seen = tree->AddComponent<SeenBy>();
  Node* bare = world.CreateNode("Bare");
  auto* unseen = bare->AddComponent<SeenBy>();

  engine.Step(0.1f);
  // Cameras run from low to high depth: Back at -1 comes before Front at 2, although Front was
  // created first.
  EXPECT_EQ(seen->cameras, (std::vector<std::string>{"Back", "Front"}));
  EXPECT_TRUE(unseen->cameras.empty());

  seen->cameras.clear();
  tree->SetLayer(5);
  back->SetEnabled(false);
  engine.Step(0.1f);
  // With the tree on layer 5 the Ui camera now sees it, and its untouched depth sorts below
  // Front's 2. Front still matches because its untouched mask holds layer 5 as well.
  EXPECT_EQ(seen->cameras, (std::vector<std::string>{"Ui", "Front"}));

  seen->cameras.clear();
  seen->SetEnabled(false);
  engine.Step(0.1f);
  EXPECT_TRUE(seen->cameras.empty());
}

TEST_F(RendererTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::GetMain(), nullptr);
  auto* other = world.CreateNode("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::GetMain(), nullptr);
  Node* node = world.CreateNode("Main");
  node->SetTag(Camera::kMainCameraTag);
  auto* main = node->AddComponent<Camera>();
  EXPECT_EQ(Camera::GetMain(), main);
  EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{other, main}));
  node->SetActive(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
}

// A shop's camera is switched by its node and the location's main camera by its component: either way a
// switched-off camera is neither the main one nor among the enabled ones, and comes back when switched on.
TEST_F(RendererTest, ADeactivatedNodeOrADisabledComponentTakesACameraOutOfTheEnabledOnes) {
  Node* mainNode = world.CreateNode("Main");
  mainNode->SetTag(Camera::kMainCameraTag);
  auto* main = mainNode->AddComponent<Camera>();
  auto* shop = world.CreateNode("Shop")->AddComponent<Camera>();
  main->SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
  EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{shop}));
  shop->GetNode().SetActive(false);
  EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{}));
  main->SetEnabled(true);
  shop->GetNode().SetActive(true);
  EXPECT_EQ(Camera::GetMain(), main);
  // Only the count is checked, so the order after switching cameras back on is left open.
  EXPECT_EQ(Camera::GetAllCameras().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
