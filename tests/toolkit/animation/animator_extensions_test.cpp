/*
 * Checks two helpers for an Animator: asking whether a layer rests in a state, and a routine that
 * waits until it does. The controller has two looping states, Idle and Walk, joined by a
 * half-second transition that the bool Go starts. A state counts only outside a transition, so the
 * wait lasts until the blend is over. The frame counts depend on routines running before animators
 * within a step.
 */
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

// The first state, Idle, is the one playing when a test starts, and nothing leaves it until Go is
// set.
struct AnimatorExtensionsTest : engine::testing::LongFrameEngineFixture, ::testing::Test {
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
  // This step only begins the 0.5 s transition. While it runs, neither its source nor its target
  // counts as reached; the next step of 0.5 s completes it.
  engine.Step(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_FALSE(AnimatorExtensions::IsInState(*animator, "Idle"));
  EXPECT_FALSE(AnimatorExtensions::IsInState(*animator, "Walk"));
  engine.Step(0.5f);
  EXPECT_TRUE(AnimatorExtensions::IsInState(*animator, "Walk"));
}

// Hosts the routines.
class Waiter : public engine::Behaviour {};

TEST_F(AnimatorExtensionsTest, WaitingCostsAFramePerStepUntilTheStateIsReached) {
  auto* waiter = world.CreateNode("Waiter")->AddComponent<Waiter>();
  // Starting a routine runs it up to its first wait. Idle is already current, so it finishes
  // inside this call without costing a frame.
  auto ready = waiter->StartRoutine(
      AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Idle", 0));
  EXPECT_FALSE(ready.IsRunning());

  auto walk = AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Walk", 0);
  auto handle = waiter->StartRoutine(std::move(walk));
  // Go is set after the routine has started, so its first check has already found Idle.
  animator->SetBool("Go", true);
  int frames = 0;
  while (handle.IsRunning()) {
    ++frames;
    engine.Step(0.2f);
  }
  // Routines resume before the animators advance: the transition begins after the routine's first check,
  // takes 0.5 s (Walk is current at the end of the fourth frame), and the fifth frame's check ends the wait.
  EXPECT_EQ(frames, 5);
}

TEST_F(AnimatorExtensionsTest, WaitingEndsWhenTheAnimatorIsGone) {
  auto* waiter = world.CreateNode("Waiter")->AddComponent<Waiter>();
  auto handle = waiter->StartRoutine(
      AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator>::FromThis(animator), "Walk", 0));
  EXPECT_TRUE(handle.IsRunning());
  // The routine holds a Ref, which reads as empty once the animator is destroyed. The wait then
  // ends at its next check; otherwise it would run forever, since Walk can no longer be reached.
  engine::Destroy(animator);
  engine.Step(0.1f);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace toolkit
