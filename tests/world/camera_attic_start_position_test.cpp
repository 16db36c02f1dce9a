/*
 * Checks that a component in the attic scene lends the attic camera's placement and settings to
 * the main camera, and gives the main camera its own back when that scene goes. The fixture gives
 * the two cameras different values, so an assertion cannot pass by coincidence. The test adds the
 * component, reads the main camera, destroys the scene root, steps a frame and reads it again. In
 * between, the earlier state is held by a disabled cache camera under the scene root.
 */
#include "world/camera_attic_start_position.h"

#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::testing::Near;

// The engine base is constructed before the members, which is why their initialisers can already
// create nodes in its world.
struct CameraAtticStartPositionTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  engine::Node* mainNode = world.CreateNode("Main Camera");
  engine::Camera* main = mainNode->AddComponent<engine::Camera>();
  engine::Node* atticNode = world.CreateNode("AtticCamera");
  engine::Camera* attic = atticNode->AddComponent<engine::Camera>();

  CameraAtticStartPositionTest() {
    // Makes the main camera resolvable by node name; the test never hands it to the component
    // directly.
    builder.RegisterSceneObject<engine::Camera>("Main Camera");
    mainNode->GetTransform().SetPosition({0.f, 10.f, -10.f});
    mainNode->GetTransform().SetEulerAngles({30.f, 0.f, 0.f});
    main->cullingMask = -1;
    main->depth = 1.f;
    atticNode->GetTransform().SetPosition({4.f, 3.f, 2.f});
    atticNode->GetTransform().SetEulerAngles({10.f, 90.f, 0.f});
    atticNode->SetLayer(5);
    attic->cullingMask = 0x30;
    attic->depth = -2.f;
    attic->fieldOfView = 40.f;
    attic->nearClipPlane = 0.1f;
    attic->farClipPlane = 80.f;
    attic->clearFlags = engine::CameraClearFlags::SolidColor;
    attic->backgroundColor = engine::Color{0.2f, 0.1f, 0.f, 1.f};
    attic->layerCullDistances[8] = 50.f;
    // An explicit aspect is set here alone. The main camera has none, so restoring it means
    // clearing the override and not just writing back a number.
    attic->SetAspect(1.5f);
    // The source is switched off while the main camera stays on, which makes a copied enabled flag
    // visible.
    attic->SetEnabled(false);
  }
  engine::Node* AtticScene() {
    engine::Node* root = world.CreateNode("Attic");
    auto start = std::make_shared<CameraAtticStartPosition>();
    // The reference is set before the component is attached, because attaching it applies the
    // attic view immediately: the test reads the result without stepping a frame.
    start->AtticCamera = engine::Ref<engine::Camera>::FromThis(attic);
    root->AddComponent(start);
    return root;
  }
};

TEST_F(CameraAtticStartPositionTest, TheMainCameraStandsAsTheAtticCameraWhileTheAtticIsLoaded) {
  engine::Node* root = AtticScene();
  EXPECT_THAT(mainNode->GetTransform().GetPosition(), Near(glm::vec3(4.f, 3.f, 2.f)));
  EXPECT_THAT(mainNode->GetTransform().GetEulerAngles(), Near(glm::vec3(10.f, 90.f, 0.f)));
  EXPECT_EQ(mainNode->GetLayer(), 5);
  EXPECT_EQ(main->cullingMask, 0x30);
  EXPECT_EQ(main->depth, -2.f);
  EXPECT_EQ(main->fieldOfView, 40.f);
  EXPECT_EQ(main->nearClipPlane, 0.1f);
  EXPECT_EQ(main->farClipPlane, 80.f);
  EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(main->backgroundColor, (engine::Color{0.2f, 0.1f, 0.f, 1.f}));
  EXPECT_EQ(main->layerCullDistances[8], 50.f);
  EXPECT_EQ(main->GetAspect(), 1.5f);
  EXPECT_TRUE(main->IsEnabled()) << "the switch is never copied";
  // The cache holds the main camera's former values. It must stay disabled so that it does not
  // render, and as a child of the root it is destroyed with the scene.
  auto* cache = root->GetComponent<CameraAtticStartPosition>()->CacheCamera();
  ASSERT_NE(cache, nullptr);
  EXPECT_FALSE(cache->IsEnabled());
  EXPECT_TRUE(cache->GetNode().IsChildOf(*root));

  engine::Destroy(root);
  // Destroy takes effect with the frame, so the restored values are read after a step.
  engine.Step(0.02f);
  EXPECT_THAT(mainNode->GetTransform().GetPosition(), Near(glm::vec3(0.f, 10.f, -10.f)));
  EXPECT_THAT(mainNode->GetTransform().GetEulerAngles(), Near(glm::vec3(30.f, 0.f, 0.f)));
  EXPECT_EQ(mainNode->GetLayer(), 0);
  EXPECT_EQ(main->cullingMask, -1);
  EXPECT_EQ(main->depth, 1.f);
  // The fixture never set this on the main camera: 60 is the camera's initial value, so untouched
  // settings come back as well.
  EXPECT_EQ(main->fieldOfView, 60.f);
  EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::Skybox);
  EXPECT_EQ(main->layerCullDistances[8], 0.f);
  EXPECT_FALSE(main->HasAspectSet()) << "back to the screen's aspect";
}

}  // namespace
}  // namespace world
