/*
 * Checks three components that change a renderer's materials: one sets the render queue, one
 * scrolls a texture and one writes recolouring values. The fixture builds a tree node whose
 * renderer has two shared materials. The tests set the component's fields, activate the node, and
 * then compare the renderer's own copies with the shared originals, which must stay unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/material.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "toolkit/base_texture_animator.h"
#include "toolkit/change_material_hue_saturation.h"
#include "toolkit/custom_render_queue.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

// The art tools that work on a renderer's own material copies.
struct MaterialComponentsTest : engine::testing::EngineFixture, ::testing::Test {
  std::shared_ptr<engine::Material> leaf = engine::Material::Create(nullptr, "Leaf");
  std::shared_ptr<engine::Material> bark = engine::Material::Create(nullptr, "Bark");
  engine::Node* tree = world.CreateNode("Tree");
  engine::Renderer* renderer = nullptr;

  MaterialComponentsTest() {
    // Inactive while the components are added, so that their creation sees the finished set-up.
    tree->SetActive(false);
    renderer = tree->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterials({leaf, bark});
  }
};

TEST_F(MaterialComponentsTest, CustomRenderQueueSetsTheQueueOfTheOwnCopyWhenCreated) {
  tree->AddComponent<CustomRenderQueue>()->_renderQueue = 3100;
  tree->SetActive(true);
  EXPECT_EQ(renderer->GetMaterial()->GetRenderQueue(), 3100);
  EXPECT_NE(leaf->GetRenderQueue(), 3100) << "the shared material keeps its queue";

  engine::LogCapture log;
  // This node is active and has no renderer, so the error is logged during AddComponent; the
  // capture must therefore exist already.
  world.CreateNode("Bare")->AddComponent<CustomRenderQueue>();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "needs a renderer"));
}

TEST_F(MaterialComponentsTest, BaseTextureAnimatorScrollsTheMainTexture) {
  tree->AddComponent<BaseTextureAnimator>()->OffsetSpeed = {0.5f, -1.f};
  tree->SetActive(true);
  engine.RunFrames(2, 0.25f);
  // Two frames of 0.25 s make 0.5 s, and 0.5 times the speed (0.5, -1) is (0.25, -0.5).
  EXPECT_THAT(renderer->GetMaterial()->GetTextureOffset("_MainTex"), Near(glm::vec2(0.25f, -0.5f)));
  EXPECT_THAT(leaf->GetTextureOffset("_MainTex"), Near(glm::vec2(0.f)));
}

TEST_F(MaterialComponentsTest, HueSaturationRecoloursEveryOwnCopyOnceBeforeTheFirstFrame) {
  auto* hue = tree->AddComponent<ChangeMaterialHueSaturation>();
  hue->_Amount = 0.8f;
  hue->_TintRed = 0.5f;
  hue->_TintBlue = -0.25f;
  hue->_Hue = 90.f;
  hue->_IsAnimated = true;
  // The tree is still inactive, so these frames only move the game time on to 0.3.
  engine.RunFrames(3, 0.1f);
  tree->SetActive(true);
  engine.Step(0.1f);
  // Applied in the fourth frame, at game time 0.4.
  const float amount = 0.8f * std::fabs(std::sin(5.f * 0.4f));
  // The expected amount is 0.8 * |sin 2|, about 0.727.
  ASSERT_EQ(renderer->GetMaterials().size(), 2u);
  for (const auto& material : renderer->GetMaterials()) {
    EXPECT_TRUE(material->IsKeywordEnabled("RECOLOR_HUE"));
    EXPECT_NEAR(material->GetFloat("_Amount"), amount, 1e-5f);
    EXPECT_EQ(material->GetColor("_Color"), (engine::Color{0.5f, 0.f, -0.25f, 1.f}));
    EXPECT_EQ(material->GetFloat("_Hue"), 90.f);
    // Saturation and lightness were not set above, so these are the component's defaults, as is
    // the green of 0 in the colour.
    EXPECT_EQ(material->GetFloat("_Saturation"), 0.5f);
    EXPECT_EQ(material->GetFloat("_Lightness"), 1.f);
  }
  EXPECT_FALSE(leaf->IsKeywordEnabled("RECOLOR_HUE"));
  // Sampled once: later frames leave the amount as it was.
  engine.RunFrames(3, 0.1f);
  // The game time is now 0.7, where the formula would give about 0.281, so a second sampling would
  // show up here.
  EXPECT_NEAR(renderer->GetMaterials()[0]->GetFloat("_Amount"), amount, 1e-5f);
}

}  // namespace
}  // namespace toolkit
