/*
 * Checks that LookAtCamera turns its node towards a camera it gets by injection. The fixture puts
 * the camera at (0, 10, 10) and registers it with the builder; a test then adds the component to a
 * new node, runs one frame and reads the node's axes.
 */
#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "toolkit/look_at_camera.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

struct LookAtCameraTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  engine::Node* camera = world.CreateNode("Main Camera");

  LookAtCameraTest() {
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0.f, 10.f, 10.f});
    // This has to come before a test adds LookAtCamera, since the camera is expected to be set as
    // soon as AddComponent returns.
    builder.RegisterSceneObject<engine::Camera>("Main Camera");
  }
};

TEST_F(LookAtCameraTest, TurnsTowardsTheInjectedCamera) {
  engine::Node* sign = world.CreateNode("Sign");
  auto* look = sign->AddComponent<LookAtCamera>();
  ASSERT_EQ(look->Camera.Get(), camera->GetComponent<engine::Camera>());
  engine.Step(0.1f);
  EXPECT_THAT(sign->GetTransform().Forward(), Near(glm::normalize(glm::vec3(0.f, 10.f, 10.f))));
}

TEST_F(LookAtCameraTest, IgnoringHeightKeepsTheNodeLevel) {
  engine::Node* sign = world.CreateNode("Sign");
  sign->AddComponent<LookAtCamera>()->_ignoreY = true;
  engine.Step(0.1f);
  // Without its height the offset (0, 10, 10) becomes (0, 0, 10), which points straight along z.
  EXPECT_THAT(sign->GetTransform().Forward(), Near(glm::vec3(0.f, 0.f, 1.f)));
  EXPECT_THAT(sign->GetTransform().Up(), Near(glm::vec3(0.f, 1.f, 0.f)));
}

TEST_F(LookAtCameraTest, WithoutACameraItStaysAsItIs) {
  engine::Node* sign = world.CreateNode("Sign");
  auto* look = sign->AddComponent<LookAtCamera>();
  look->Camera.Reset();
  engine.Step(0.1f);
  EXPECT_THAT(sign->GetTransform().Forward(), Near(glm::vec3(0.f, 0.f, 1.f)));
}

}  // namespace
}  // namespace toolkit
