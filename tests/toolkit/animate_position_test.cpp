/*
 * Checks that AnimatePosition adds its sampled curves to the node's starting position, by stepping
 * the engine by fixed frame times and reading the transform.
 */
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "engine/world.h"
#include "toolkit/animate_position.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

struct AnimatePositionTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Node* node = world.CreateNode("Leaf");
  AnimatePosition* animate = nullptr;

  void SetUp() override {
    // Set before the component is added, so the start position is already in place when the
    // component first reads it.
    node->GetTransform().SetPosition({1.f, 2.f, 3.f});
    animate = node->AddComponent<AnimatePosition>();
  }
};

TEST_F(AnimatePositionTest, FlatCurvesKeepTheStartPosition) {
  animate->_PositionX = engine::AnimationCurve::Constant(0.f, 1.f, 0.f);
  engine.RunFrames(3, 0.25f);
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(1.f, 2.f, 3.f)));
  // Three frames of 0.25 add up to 0.75.
  EXPECT_FLOAT_EQ(animate->timer, 0.75f);
}

// The first frame reads the curve at 0 * 2 + 0.5 = 0.5, doubled to 1, so y is 2 + 1 = 3. The
// second reads at 0.25 * 2 + 0.5 = 1, doubled to 2, so y is 4.
TEST_F(AnimatePositionTest, CurvesAreReadAtTimerTimesSpeedPlusOffsetAndScaled) {
  // y(t) = t, read at 2 x elapsed + 0.5, doubled.
  animate->_PositionY = engine::AnimationCurve::Linear(0.f, 0.f, 10.f, 10.f);
  animate->_speed = 2.f;
  animate->_offset = 0.5f;
  animate->_scale = 2.f;
  engine.Step(0.25f);
  // The first frame samples at timer 0, then the timer moves on.
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(1.f, 3.f, 3.f)));
  engine.Step(0.25f);
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(1.f, 4.f, 3.f)));
}

}  // namespace
}  // namespace toolkit
