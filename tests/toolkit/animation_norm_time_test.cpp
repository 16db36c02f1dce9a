/*
 * Checks a component on a root node that finds the animator on a child and writes the fraction of
 * the current loop into the NormalizedTime parameter. A node without an animator must produce a
 * single error and then stay idle.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_test_support.h"
#include "engine/log.h"
#include "toolkit/animation_norm_time.h"

namespace toolkit {
namespace {

struct AnimationNormTimeTest : engine::testing::LongFrameEngineFixture, ::testing::Test {};

TEST_F(AnimationNormTimeTest, WritesThePositionWithinTheCurrentLoop) {
  engine::Node* root = world.CreateNode("Hero");
  engine::Node* body = world.CreateNode("Body", root);
  auto* animator = body->AddComponent<engine::Animator>(engine::testing::OneLayerController(
      {engine::testing::StateData("Run", 1.f, true)}, {},
      {engine::testing::ParameterData("NormalizedTime", engine::AnimatorParameterType::Float)}));
  root->AddComponent<AnimationNormTime>();
  // 2.25 after the animation phase; the component's next update reads it.
  engine.Step(2.25f);
  engine.Step(0.f);
  // The state loops, so of 2.25 the two finished loops drop out and 0.25 remains.
  EXPECT_FLOAT_EQ(animator->GetFloat("NormalizedTime"), 0.25f);
}

TEST_F(AnimationNormTimeTest, WithoutAnAnimatorItReportsOnceAndIdles) {
  engine::LogCapture log;
  world.CreateNode("Empty")->AddComponent<AnimationNormTime>();
  // Three frames give the component repeated chances to log; comparing with a one-entry list rules
  // out a repeat.
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Component \"Animator\" not found!"});
}

}  // namespace
}  // namespace toolkit
