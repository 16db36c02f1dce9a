/*
 * Steps CameraFadeObjects by hand through fixed frame times and checks how renderers close to the
 * camera fade, hide and come back. A test puts the component on the camera, moves the tree along z
 * and then reads three things: the `_alpha` float of the renderer's material, the renderer's
 * enabled flag and the component's list of fading objects. A full fade takes one second either
 * way, so the step lengths translate directly into alpha values. The roots come either from the
 * test itself or from a CameraFadeRoots node that must exist before the component is added.
 */
#include "world/camera_fade_objects.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources.h"
#include "world/material_switcher.h"

#include "core/di/scene_object_builder.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "../engine/recorder.h"

namespace world {
namespace {

struct CameraFadeObjectsTest : engine::testing::LongFrameEngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  engine::Node* camera = world.CreateNode("Main Camera");
  engine::Node* scenery = world.CreateNode("Scenery");
  // A tree with a renderer, and a renderer below it that fades on its own.
  engine::Node* tree = world.CreateNode("Tree", scenery);
  engine::Node* crown = world.CreateNode("Crown", tree);
  engine::Renderer* treeRenderer = tree->AddComponent<engine::Renderer>();
  engine::Renderer* crownRenderer = crown->AddComponent<engine::Renderer>();

  CameraFadeObjectsTest() {
    treeRenderer->SetSharedMaterials({std::make_shared<engine::Material>("Bark")});
    crownRenderer->SetSharedMaterials({std::make_shared<engine::Material>("Leaves")});
    // Deeper than the fade roots' direct children nothing is tested for closeness.
    crown->GetTransform().SetLocalPosition({0.f, 50.f, 0.f});
  }
  // The tree is the direct child of the root and so the one measured; the crown, 50 units up, is
  // in reach only through the tree.
  CameraFadeObjects* AddFader() {
    auto* fade = camera->AddComponent<CameraFadeObjects>();
    fade->_fadeRoots = {engine::Ref<engine::Node>::FromThis(scenery)};
    return fade;
  }
  // The camera stays where it was created, so z alone is the distance: 1 is near, 1.5 and more is
  // far.
  void MoveTreeTo(float distance) { tree->GetTransform().SetPosition({0.f, 0.f, distance}); }
  float Alpha(engine::Renderer* renderer) { return renderer->GetMaterial()->GetFloat("_alpha"); }
};

TEST_F(CameraFadeObjectsTest, ACloseObjectFadesOverTheFadeTimeThenHidesWhileItStaysClose) {
  auto* fade = AddFader();
  MoveTreeTo(1.f);
  // A quarter of the one-second fade: 1 - 0.25 = 0.75, for the crown as well, since it goes with
  // its tree.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.75f);
  EXPECT_FLOAT_EQ(Alpha(crownRenderer), 0.75f);
  engine.RunFrames(3, 0.25f);
  EXPECT_FALSE(treeRenderer->IsEnabled());
  EXPECT_FALSE(crownRenderer->IsEnabled());
  // Another full second close by must neither restart the fade nor drop the entries, which are
  // needed to bring both renderers back.
  engine.RunFrames(4, 0.25f);
  EXPECT_FALSE(treeRenderer->IsEnabled());
  EXPECT_EQ(fade->FadeObjects().size(), 2u);
}

TEST_F(CameraFadeObjectsTest, AnObjectLeavingHalfFadedRegainsItsAlphaAndLeavesTheList) {
  auto* fade = AddFader();
  MoveTreeTo(1.f);
  engine.RunFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.5f);
  // Exactly at the fade distance counts as far.
  MoveTreeTo(1.5f);
  // The way back runs at the same rate: 0.5 + 0.25 = 0.75. The entries stay until the alpha is 1
  // again.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.75f);
  EXPECT_EQ(fade->FadeObjects().size(), 2u);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 1.f);
  EXPECT_TRUE(treeRenderer->IsEnabled());
  EXPECT_TRUE(fade->FadeObjects().empty());
}

TEST_F(CameraFadeObjectsTest, ALongFrameHidesAtOnceWithoutAnAlphaAndShowsAgainWhenFar) {
  auto* fade = AddFader();
  MoveTreeTo(1.f);
  // 1.5 s is longer than the whole fade, so the renderer is switched off in this step and no
  // `_alpha` is ever written.
  engine.Step(1.5f);
  EXPECT_FALSE(treeRenderer->IsEnabled());
  EXPECT_FALSE(treeRenderer->GetMaterial()->HasFloat("_alpha"));
  MoveTreeTo(5.f);
  // The return starts from zero with the renderer enabled at once: 0.5 s gives 0.5, the next half
  // second 1.
  engine.Step(0.5f);
  EXPECT_TRUE(treeRenderer->IsEnabled());
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.5f);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 1.f);
  EXPECT_TRUE(fade->FadeObjects().empty());
}

TEST_F(CameraFadeObjectsTest, WithoutRootsNothingFades) {
  camera->AddComponent<CameraFadeObjects>();
  MoveTreeTo(0.f);
  // Two seconds at distance 0, twice the fade time, so a fade would have shown.
  engine.RunFrames(8, 0.25f);
  EXPECT_TRUE(treeRenderer->IsEnabled());
  EXPECT_FALSE(treeRenderer->GetMaterial()->HasFloat("_alpha"));
}

TEST_F(CameraFadeObjectsTest, AddedAtRunTimeItTakesTheRootsTheLocationLists) {
  world.CreateNode("FadeRoots")->AddComponent<CameraFadeRoots>()->_fadeRoots = {
      engine::Ref<engine::Node>::FromThis(scenery)};
  // The roots are taken over inside the add: the list is checked before any frame has run.
  auto* fade = camera->AddComponent<CameraFadeObjects>();
  ASSERT_EQ(fade->_fadeRoots.size(), 1u);
  MoveTreeTo(1.f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.75f);
}

TEST_F(CameraFadeObjectsTest, ASwitcherGivesAFadeMaterialForTheFadeAndTheSharedOneBackAfterIt) {
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  auto* switcher = tree->AddComponent<MaterialSwitcher>();
  switcher->_fadeMaterial = engine::AssetRef<engine::Material>("Materials/SceneryFade");
  // Kept to prove later that the very same material object comes back, not an equal copy.
  const auto bark = treeRenderer->GetSharedMaterial();
  auto* fade = AddFader();
  MoveTreeTo(1.f);
  engine.Step(0.5f);
  // Fading: the renderer's own material is a copy of the fade material, at half alpha.
  EXPECT_EQ(switcher->SavedMaterial(), bark);
  EXPECT_TRUE(treeRenderer->IsOwnMaterial(0));
  EXPECT_NE(treeRenderer->GetMaterial(), switcher->_fadeMaterial.Get());
  EXPECT_FLOAT_EQ(Alpha(treeRenderer), 0.5f);
  EXPECT_FLOAT_EQ(switcher->_fadeMaterial->GetFloat("_alpha"), 1.f) << "the packaged material is untouched";
  engine.Step(0.5f);
  EXPECT_FALSE(treeRenderer->IsEnabled());
  MoveTreeTo(10.f);
  // Two half seconds lead from hidden to full alpha; with the second one the own material gives
  // way to the shared one.
  engine.Step(0.5f);
  engine.Step(0.5f);
  EXPECT_TRUE(treeRenderer->IsEnabled());
  EXPECT_EQ(treeRenderer->GetSharedMaterial(), bark);
  EXPECT_FALSE(treeRenderer->IsOwnMaterial(0));
  EXPECT_TRUE(fade->FadeObjects().empty());
}

TEST_F(CameraFadeObjectsTest, AnEntryWhoseObjectDiedIsDroppedWithoutTouchingItsRenderer) {
  auto* fade = AddFader();
  MoveTreeTo(1.f);
  engine.Step(0.5f);
  ASSERT_EQ(fade->FadeObjects().size(), 2u) << "the tree and its crown";
  // The crown goes with its parent, so both entries lose their object between two steps.
  engine::DestroyImmediate(tree);
  engine.Step(0.5f);
  EXPECT_TRUE(fade->FadeObjects().empty());
}

}  // namespace
}  // namespace world
