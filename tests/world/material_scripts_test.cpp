// Water clocks, recolouring, shader swaps, render order and material replacement on renderers built by the
// test; fixed steps are stepped by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "world/material_scripts.h"
#include "world/render_order.h"
#include "world/water_controllers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::LogLevel;
using engine::Material;
using engine::Shader;

// Shader globals are shared by the whole process, so they are cleared before and after each test;
// otherwise a value written by one test could satisfy or break a check in the next.
struct MaterialScriptsTest : engine::testing::EngineFixture, ::testing::Test {
  engine::LogCapture log;
  MaterialScriptsTest() {
    // Matches the frame length used by FixedSteps, so that one frame makes one fixed step. A test
    // that changes it must step by its own length, as the curve test does.
    engine.SetFixedDeltaTime(0.02f);
    Shader::ResetGlobals();
  }
  ~MaterialScriptsTest() override { Shader::ResetGlobals(); }

  // Assigns the material as shared. Tests that check what a script wrote to the renderer read
  // GetMaterial, the renderer's own instance.
  engine::Renderer* Mesh(const std::string& name, std::shared_ptr<Material> material, engine::Node* parent = nullptr) {
    auto* renderer = world.CreateNode(name, parent)->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }
  // Exactly n fixed steps: one per frame of the fixed length.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
};

TEST_F(MaterialScriptsTest, TheSimpleWaterWrapsAtTheTileWhateverItsClampAndMatchesTheClosedForm) {
  auto water = std::make_shared<Material>("Water");
  // The texture itself is null, but setting it gives the material the property. A material without
  // it gets the warning checked for 'Bare' below.
  water->SetTexture("_RippleTex", nullptr);
  // The scale is the tile that the offsets wrap at: 0.5 across and 0.3 down.
  water->SetTextureScale("_RippleTex", {0.5f, 0.3f});
  engine::Renderer* renderer = Mesh("Water", water);
  auto made = std::make_shared<WaterControllerSimple>();
  made->_speedX = 0.4f;
  made->_speedY = 0.7f;
  // Deliberately far from 1, so that the last check shows the controller overwriting it.
  made->_Clamp = 8.f;
  auto* controller = static_cast<WaterControllerSimple*>(renderer->GetNode().AddComponent(made));
  engine.Step(0.001f);  // starts: takes the tile
  // Recovers how many fixed steps have already run from the clock, at 0.01 each, so the
  // expectation holds whether or not the starting frame included one.
  const int before = static_cast<int>(std::lround(controller->_timer / 0.01f));
  FixedSteps(60);
  // The clock grows by 0.01 per fixed step; the vertical offset wraps at the tile (clamp forced to 1).
  float timer = 0.f;
  // Adds 0.01 repeatedly instead of multiplying, to gather the same float rounding as the
  // controller's clock.
  for (int i = 0; i < before + 60; ++i) timer += 0.01f;
  EXPECT_FLOAT_EQ(controller->_timer, timer);
  const auto material = renderer->GetMaterial();
  const glm::vec2 offset = material->GetTextureOffset("_RippleTex");
  EXPECT_FLOAT_EQ(offset.x, std::fmod(timer * 0.4f, 0.5f));
  // With 60 steps the clock is 0.6: across, 0.6 * 0.4 = 0.24 stays below 0.5, while down, 0.6 *
  // 0.7 = 0.42 wraps at 0.3 to 0.12. This is the axis that proves the wrap.
  EXPECT_FLOAT_EQ(offset.y, std::fmod(timer * 0.7f, 0.3f));
  EXPECT_LT(offset.y, 0.3f);
  EXPECT_FLOAT_EQ(material->GetFloat("_InTime"), offset.y);
  EXPECT_EQ(material->GetFloat("_RippleOpacity"), 1.f);
  EXPECT_EQ(controller->_Clamp, 1.f);
}

TEST_F(MaterialScriptsTest, TheClockIgnoresTheFixedStepsLengthWhileTheCurveTimerFollowsIt) {
  // A length other than the fixture's separates the two timers: ten steps bring _timer to 10 *
  // 0.01 = 0.1 and timer to 10 * 0.05 = 0.5.
  engine.SetFixedDeltaTime(0.05f);
  auto foam = std::make_shared<WaterController_CurveGlobal>();
  // The curve returns its own time, so the written offset shows directly when it was sampled: 0.45
  // is nine steps of 0.05, the timer before the tenth was added.
  foam->_OffsetX = engine::AnimationCurve::Linear(0.f, 0.f, 10.f, 10.f);
  foam->_Opacity = engine::AnimationCurve::Constant(0.f, 10.f, 0.5f);
  auto* curve = static_cast<WaterController_CurveGlobal*>(world.CreateNode("Foam")->AddComponent(foam));
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  EXPECT_NEAR(curve->_timer, 0.1f, 1e-5f) << "0.01 per step, whatever its length";
  EXPECT_NEAR(curve->timer, 0.5f, 1e-5f);
  EXPECT_NEAR(Shader::GetGlobalFloat("_InTimeFoamGlobal"), 0.1f, 1e-5f) << "below the clamp: the clock itself";
  EXPECT_NEAR(Shader::GetGlobalFloat("_OffsetFoamXGlobal"), 0.45f, 1e-5f) << "the curve at the timer before its step";
  EXPECT_EQ(Shader::GetGlobalFloat("_RippleOpacityFoamGlobal"), 0.5f);
  // The next step takes the clock to 8.51, and the global reads 0.51, so a whole 8 has been taken
  // off.
  curve->_timer = 8.5f;
  engine.Step(0.05f);
  EXPECT_NEAR(Shader::GetGlobalFloat("_InTimeFoamGlobal"), 0.51f, 1e-4f) << "past the clamp: the remainder";
}

// Three components each lack something to wrap by: Flat has a zero tile, Global a zero clamp and
// Bare no ripple texture. A remainder by zero would be NaN, so the write must be left out.
TEST_F(MaterialScriptsTest, AZeroTileOrClampSkipsTheWriteWithOneWarningAndNeverNaN) {
  auto water = std::make_shared<Material>("Water");
  water->SetTexture("_RippleTex", nullptr);
  water->SetTextureScale("_RippleTex", {0.f, 0.f});
  engine::Renderer* renderer = Mesh("Flat", water);
  renderer->GetNode().AddComponent<WaterControllerSimple>();
  auto global = std::make_shared<WaterControllerSimpleGlobal>();
  global->_Clamp = 0.f;
  world.CreateNode("Global")->AddComponent(global);
  engine::Renderer* bare = Mesh("Bare", std::make_shared<Material>("NoRipple"));
  bare->GetNode().AddComponent<WaterControllerSimple>();
  FixedSteps(5);
  EXPECT_FALSE(std::isnan(renderer->GetMaterial()->GetTextureOffset("_RippleTex").x));
  EXPECT_FALSE(renderer->GetMaterial()->HasFloat("_InTime"));
  EXPECT_FALSE(Shader::HasGlobal("_InTimeGlobal"));
  int warnings = 0;
  // Five steps over three components would give 15 warnings if each step warned; 3 means that each
  // component warns once.
  for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 3) << "one per component";
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'Bare': its material has no \"_RippleTex\""));
  EXPECT_FALSE(bare->GetMaterial()->HasFloat("_InTime")) << "nothing written without the texture";
}

TEST_F(MaterialScriptsTest, RecolouringWritesEveryOwnMaterialEachFrameAndDestroysThemWithItself) {
  engine::Renderer* renderer = Mesh("Sign", std::make_shared<Material>("Sign"));
  // A second slot shows that the script handles the renderer's whole material list and not just
  // the first entry.
  renderer->SetSharedMaterials({renderer->GetSharedMaterial(), std::make_shared<Material>("Second")});
  auto made = std::make_shared<change_material_RGBSaturation>();
  made->_TintRed = 0.2f;
  made->_TintGreen = 0.4f;
  made->_TintBlue = 0.6f;
  auto* recolour = static_cast<change_material_RGBSaturation*>(renderer->GetNode().AddComponent(made));
  engine.Step(0.02f);
  ASSERT_EQ(recolour->materials.size(), 2u);
  for (const auto& material : recolour->materials) {
    EXPECT_TRUE(material->IsKeywordEnabled("RECOLOR_RGB"));
    // The tints supply red, green and blue; alpha is 1 without being set here, as are the
    // saturation and lightness checked next.
    EXPECT_EQ(material->GetColor("_Color"), (engine::Color{0.2f, 0.4f, 0.6f, 1.f}));
    EXPECT_EQ(material->GetFloat("_Saturation"), 0.5f);
    EXPECT_EQ(material->GetFloat("_Lightness"), 1.f);
  }
  EXPECT_TRUE(renderer->IsOwnMaterial(1)) << "the renderer's own instances, not the shared ones";
  // Taken before the destruction, because the component and its list cannot be read afterwards.
  // The handle does not keep the material alive, so it turns false once the material is destroyed.
  const auto handle = engine::Ref<Material>::FromThis(recolour->materials[0].get());
  world.DestroyImmediate(*recolour);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "destroy"));
  EXPECT_FALSE(handle) << "destroyed at once";
}

TEST_F(MaterialScriptsTest, ShaderSwapsToggleAndDestructionRestoresTheFirstShader) {
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // material is loaded.
  std::ofstream(folder.Path() / "Tweak.json") << R"({"shader": "Test/First"})";
  // Both shaders are registered before the load, so that the name in the file can be resolved to
  // the first one.
  const auto first = engine::ShaderRegistry::Register("Test/First");
  const auto second = engine::ShaderRegistry::Register("Test/Second");
  const auto material = engine::Assets::Load<Material>("Tweak");
  ASSERT_EQ(material->GetShader(), first);
  auto made = std::make_shared<change_materials>();
  made->_ChangeShaderTo = second;
  // Refers to the asset by the path loaded above. The checks on material rely on both leading to
  // the same object.
  made->_MaterialToTweak = engine::AssetRef<Material>("Tweak");
  auto* swap = static_cast<change_materials*>(world.CreateNode("Swap")->AddComponent(made));
  // The component notes the initial shader when it starts, so this frame must run before the first
  // swap.
  engine.Step(0.02f);
  EXPECT_EQ(swap->InitialShaderFromMaterial, first);
  swap->ChangeShader(false);
  EXPECT_EQ(material->GetShader(), second);
  swap->ChangeShader(true);  // the argument is not read: every call swaps
  EXPECT_EQ(material->GetShader(), first);
  swap->ChangeShader(true);
  EXPECT_EQ(material->GetShader(), second);
  // The second shader is active at this point, so getting the first one back can only come from
  // the destruction.
  world.DestroyImmediate(*swap);
  EXPECT_EQ(material->GetShader(), first) << "the shader it had when the scene started";
  // The registry is shared too, so the two test shaders are removed for later tests.
  engine::ShaderRegistry::Reset();
}

TEST_F(MaterialScriptsTest, RenderOrderSetsTheQueueOfTheFirstMaterialAndASimplifiedMeshHidesIt) {
  engine::Renderer* renderer = Mesh("Glass", std::make_shared<Material>("Glass"));
  auto made = std::make_shared<RenderOrder>();
  made->IndexShift = 7;
  renderer->GetNode().AddComponent(made);
  engine.Step(0.02f);
  // The shift is added to a base queue of 2000, giving 2007.
  EXPECT_EQ(renderer->GetMaterial()->GetRenderQueue(), 2007);
  engine::Renderer* proxy = Mesh("Proxy", std::make_shared<Material>("Proxy"));
  proxy->GetNode().AddComponent<SimplifiedMesh>();
  // Checked without stepping a frame: the renderer is off as soon as the component is added.
  EXPECT_FALSE(proxy->IsEnabled());
}

TEST_F(MaterialScriptsTest, ReplacingAndRevertingRestoresEverySlotAndASecondRevertLogsPerSlot) {
  engine::Node* root = world.CreateNode("Toggle");
  auto a = std::make_shared<Material>("A");
  auto b = std::make_shared<Material>("B");
  auto c = std::make_shared<Material>("C");
  engine::Renderer* top = Mesh("Top", a, root);
  top->SetSharedMaterials({a, b});
  // Hangs below Top and not directly below the root, so the replacement has to reach deeper than
  // the root's own children.
  engine::Renderer* child = Mesh("Child", c, &top->GetNode());
  auto* replace = root->AddComponent<ReplaceMaterial>();
  // Nothing has been replaced yet, so there is no backup and the call reports an error.
  replace->RevertChanges();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No materials cache exists!"));
  replace->ChangeMaterial();  // no NewMaterial: every slot emptied
  EXPECT_TRUE(replace->RevertActive);
  EXPECT_EQ(top->GetSharedMaterials(), (std::vector<std::shared_ptr<Material>>{nullptr, nullptr}));
  // The child grows a slot after the backup: it keeps its extra material.
  auto extra = std::make_shared<Material>("Extra");
  // Slot 0 is still empty from the replacement and gets c back. Slot 1 has no backup entry, so it
  // keeps its material and logs one error.
  child->SetSharedMaterials({nullptr, extra});
  replace->RevertChanges();
  EXPECT_FALSE(replace->RevertActive);
  EXPECT_EQ(top->GetSharedMaterials(), (std::vector<std::shared_ptr<Material>>{a, b}));
  EXPECT_EQ(child->GetSharedMaterials(), (std::vector<std::shared_ptr<Material>>{c, extra}));
  int missing = 0;
  for (const auto& line : log.Lines()) missing += line.message == "Targeted mesh no longer exists!" ? 1 : 0;
  EXPECT_EQ(missing, 1) << "the extra slot";
  replace->RevertChanges();
  missing = 0;
  for (const auto& line : log.Lines()) missing += line.message == "Targeted mesh no longer exists!" ? 1 : 0;
  // The log is never cleared, so the count includes the earlier error. The second revert adds one
  // for each of the two slots on Top and the two on Child.
  EXPECT_EQ(missing, 1 + 4) << "once per slot of the second revert";
  EXPECT_EQ(top->GetSharedMaterials(), (std::vector<std::shared_ptr<Material>>{a, b})) << "and nothing changed";
}

}  // namespace
}  // namespace world
