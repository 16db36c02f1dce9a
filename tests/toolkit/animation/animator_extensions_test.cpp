#include <gtest/gtest.h>

#include "engine/animation/animation_test_support.h"
#include "engine/world.h"
#include "toolkit/animation/animator_extensions.h"

namespace toolkit {
namespace {

using engine::testing::OneLayerController;
using engine::testing::ParameterData;
using engine::testing::StateData;
using engine::testing::TransitionData;

struct AnimatorExtensionsTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Animator* animator = world.CreateNode("Hero")->AddComponent<engine::Animator>(OneLayerController(
      {StateData("Idle", 1.f, true), StateData("Walk", 1.f, true)},
      {TransitionData("Idle", "Walk", 0.5f, {{"Go", engine::AnimatorConditionMode::If, 0.f}})},
      {ParameterData("Go", engine::AnimatorParameterType::Bool)}));
};

TEST_F(AnimatorExtensionsTest, IsInStateMatchesNameOrPathAndIsFalseDuringATransition) {
  EXPECT_TRUE(AnimatorExtensions::IsInState(*animator, "Idle"));
  EXPECT_TRUE(AnimatorExtensions::IsInState(*animator, "Base Layer.Idle", 0));
  EXPECT_FALSE(AnimatorExtensions::IsInState(*animator, "Walk"));
  animator->SetBool("Go", true);
  engine.Step(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_FALSE(AnimatorExtensions::IsInState(*animator, "Idle"));
  EXPECT_FALSE(AnimatorExtensions::IsInState(*animator, "Walk"));
  engine.Step(0.5f);
  EXPECT_TRUE(AnimatorExtensions::IsInState(*animator, "Walk"));
}

TEST_F(AnimatorExtensionsTest, WaitingCostsAFramePerStepUntilTheStateIsReached) {
  auto ready = AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Idle", 0);
  EXPECT_FALSE(ready.MoveNext());

  auto walk = AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Walk", 0);
  animator->SetBool("Go", true);
  int frames = 0;
  while (walk.MoveNext()) {
    ++frames;
    engine.Step(0.2f);
  }
  // Idle (step 1), the transition begins and lasts 0.5 s (steps 2 to 4), Walk is current after it.
  EXPECT_EQ(frames, 4);
}

TEST_F(AnimatorExtensionsTest, WaitingEndsWhenTheAnimatorIsGone) {
  auto wait = AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Walk", 0);
  EXPECT_TRUE(wait.MoveNext());
  engine::Destroy(animator);
  EXPECT_FALSE(wait.MoveNext());
}

}  // namespace
}  // namespace toolkit
