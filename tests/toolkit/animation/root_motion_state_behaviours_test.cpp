/*
 * Checks that entering and leaving an animator state switches the animator's root motion flag.
 * Walk carries one behaviour for entry and one for exit, while Idle carries none. The test goes
 * from Idle to Walk and back, with a frame after each change, and reads the flag after each frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_test_support.h"
#include "toolkit/animation/root_motion_state_behaviours.h"

namespace toolkit {
namespace {

using engine::testing::StateData;

struct RootMotionBehavioursTest : engine::testing::EngineFixture, ::testing::Test {};

TEST_F(RootMotionBehavioursTest, SwitchRootMotionWhenTheirStatesAreEnteredAndExited) {
  engine::AnimatorStateData idle = StateData("Idle");
  engine::AnimatorStateData walk = StateData("Walk");
  // The state data holds factories instead of behaviour objects, so copying it into the controller
  // shares no behaviour instance.
  walk.behaviours.push_back([] { return std::make_unique<RootMotionStateEnterBehaviour>(); });
  walk.behaviours.push_back([] { return std::make_unique<RootMotionStateExitBehaviour>(); });
  auto* animator = world.CreateNode("Hero")->AddComponent<engine::Animator>(
      engine::testing::OneLayerController({idle, walk}));
  engine.Step(0.1f);
  EXPECT_FALSE(animator->GetApplyRootMotion());
  animator->Play("Walk");
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetApplyRootMotion());
  animator->Play("Idle");
  engine.Step(0.1f);
  EXPECT_FALSE(animator->GetApplyRootMotion());
}

}  // namespace
}  // namespace toolkit
