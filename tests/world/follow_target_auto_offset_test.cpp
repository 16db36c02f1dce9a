/*
 * Drives a camera that follows the heroine frame by frame and compares where it ends up with a
 * goal the test computes on its own. The fixture places both nodes and attaches the follower but
 * leaves the heroine unregistered, so each test decides when CharacterControl learns of her.
 * Frames are then stepped by hand with a chosen length, because that length decides how much of
 * the gap the camera closes.
 */
#include "world/follow_target_auto_offset.h"

#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "world/character_control.h"
#include "world/player_agent.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::testing::Near;

struct FollowTargetAutoOffsetTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  std::shared_ptr<CharacterControl> control;
  engine::Node* camera = world.CreateNode("Main Camera");
  engine::Node* heroine = world.CreateNode("Heroine");
  FollowTargetAutoOffset* follower = nullptr;

  FollowTargetAutoOffsetTest() {
    builder.RegisterSingleton<CharacterControl>();
    control = builder.Resolve<CharacterControl>();
    heroine->GetTransform().SetPosition({10.f, 0.f, 10.f});
    camera->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
    camera->GetTransform().SetPosition({0.f, 20.f, 0.f});
    follower = camera->AddComponent<FollowTargetAutoOffset>();
    follower->Init(5.f);
  }
  void RegisterHeroine() {
    control->Register(engine::Ref<PlayerAgent>::FromThis(heroine->AddComponent<PlayerAgent>()));
  }
  // 5 units back along the camera's view (straight down) from the heroine, lifted by the offset.
  glm::vec3 Goal() const {
    return heroine->GetTransform().GetPosition() - engine::Normalized(camera->GetTransform().Forward()) * 5.f +
           glm::vec3(0.f, 0.5f, 0.f);
  }
};

TEST_F(FollowTargetAutoOffsetTest, AtTwentyFiveFramesASecondOrSlowerTheCameraLandsOnItsGoalEachFrame) {
  RegisterHeroine();
  // With the camera pitched 90 degrees down, going 5 units against its view means 5 units up, and
  // the lift adds 0.5. This pins Goal itself before the tests measure against it.
  EXPECT_THAT(Goal(), Near(heroine->GetTransform().GetPosition() + glm::vec3(0.f, 5.5f, 0.f)));
  // The share of the gap closed in a frame is 25 * dt, at most 1: 1/25 gives exactly 1, and 0.1
  // would give 2.5. The heroine moves before each step so that there is a new gap to close.
  for (float dt : {1.f / 25.f, 0.1f}) {
    SCOPED_TRACE(dt);
    heroine->GetTransform().SetPosition(heroine->GetTransform().GetPosition() + glm::vec3(1.f, 0.f, -2.f));
    engine.Step(dt);
    EXPECT_EQ(camera->GetTransform().GetPosition(), Goal());
  }
  // The camera keeps the angle it was given.
  EXPECT_THAT(camera->GetTransform().GetEulerAngles(), Near(glm::vec3(90.f, 0.f, 0.f)));
}

TEST_F(FollowTargetAutoOffsetTest, AtThirtyFramesASecondTheCameraTrailsItsGoal) {
  RegisterHeroine();
  const glm::vec3 start = camera->GetTransform().GetPosition();
  engine.Step(1.f / 30.f);
  // 25 / 30 is about 0.83 of the way from (0, 20, 0) to (10, 5.5, 10). The check after it rules
  // out a camera that simply landed on the goal.
  EXPECT_THAT(camera->GetTransform().GetPosition(), Near(engine::SlerpVec(start, Goal(), 25.f / 30.f)));
  EXPECT_GT(glm::length(Goal() - camera->GetTransform().GetPosition()), 0.1f);
}

TEST_F(FollowTargetAutoOffsetTest, WithoutAHeroineTheCameraStays) {
  engine.RunFrames(3, 0.04f);
  EXPECT_EQ(camera->GetTransform().GetPosition(), glm::vec3(0.f, 20.f, 0.f));
  // A heroine gone with her location counts as none.
  RegisterHeroine();
  // No frame runs between registering and destroying her, so a camera that moves in the next step
  // could only be following a destroyed node.
  engine::DestroyImmediate(heroine);
  engine.Step(0.04f);
  EXPECT_EQ(camera->GetTransform().GetPosition(), glm::vec3(0.f, 20.f, 0.f));
}

}  // namespace
}  // namespace world
