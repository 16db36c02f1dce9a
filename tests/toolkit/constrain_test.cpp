/*
 * Tests a component that makes its node follow a target, axis by axis, with an offset and
 * optionally the rotation. SetUp gives target and follower different coordinates on each axis, so
 * a wrongly copied axis shows up. The tests then switch axes on, step the engine and compare the
 * pose.
 */
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "toolkit/constrain.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

struct ConstrainTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Node* target = world.CreateNode("Target");
  engine::Node* node = world.CreateNode("Follower");
  Constrain* constrain = node->AddComponent<Constrain>();

  void SetUp() override {
    target->GetTransform().SetPosition({10.f, 20.f, 30.f});
    target->GetTransform().SetRotation(engine::Euler(0.f, 90.f, 0.f));
    node->GetTransform().SetPosition({1.f, 2.f, 3.f});
    constrain->Constrain_to = engine::Ref<engine::Node>::FromThis(target);
    constrain->Constrain_offset = {0.5f, 0.5f, 0.5f};
  }
};

TEST_F(ConstrainTest, CopiesOnlyTheEnabledAxesPlusTheOffset) {
  constrain->Y_axis = true;
  engine.Step(0.1f);
  // Only y is enabled: 20 + 0.5 gives 20.5. The offset leaves the other axes alone, so x and z
  // stay at 1 and 3.
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(1.f, 20.5f, 3.f)));
  EXPECT_THAT(node->GetTransform().GetEulerAngles(), Near(glm::vec3(0.f)));
}

TEST_F(ConstrainTest, CopiesTheRotationWhenAsked) {
  constrain->X_axis = constrain->Z_axis = true;
  constrain->Constrain_rotation = true;
  engine.Step(0.1f);
  // With x and z enabled, the result is 10 + 0.5 and 30 + 0.5, while y keeps the follower's own 2.
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(10.5f, 2.f, 30.5f)));
  EXPECT_THAT(node->GetTransform().GetEulerAngles(), Near(glm::vec3(0.f, 90.f, 0.f)));
}

TEST_F(ConstrainTest, AMissingTargetLeavesTheNodeAlone) {
  constrain->X_axis = true;
  engine::Destroy(target);
  // The frames run with x still enabled, so the unchanged position comes from the missing target.
  engine.RunFrames(2, 0.1f);
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(1.f, 2.f, 3.f)));
}

}  // namespace
}  // namespace toolkit
