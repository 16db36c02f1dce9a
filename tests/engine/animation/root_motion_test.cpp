#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "animation_test_support.h"
#include "../glm_matchers.h"

namespace engine::testing {
namespace {

// Takes the root motion instead of the node, and records what it was given.
class MoveReceiver : public Behaviour, public IAnimatorMoveReceiver {
 public:
  void OnAnimatorMove(Animator& animator) override {
    ++calls;
    rootPosition = animator.GetRootPosition();
  }
  int calls = 0;
  glm::vec3 rootPosition{0.f};
};

struct RootMotionTest : EngineFixture, ::testing::Test {
  Node* node = world.CreateNode("Hero");

  // Idle, and Walk at 2.5 forward x "Forward", reached from Idle in `blend` seconds when Forward > 0.5; a turn
  // state at 90 degrees a second.
  std::shared_ptr<const AnimatorController> Controller(float blend = 0.f) {
    AnimatorStateData idle = StateData("Idle", 1.f, true);
    AnimatorStateData walk = StateData("Walk", 1.f, true);
    walk.rootSpeed = {0.f, 0.f, 2.5f};
    walk.rootSpeedParameter = "Forward";
    AnimatorStateData turn = StateData("Turn", 1.f, true);
    turn.angularSpeed = 90.f;
    AnimatorParameter forward = ParameterData("Forward", AnimatorParameterType::Float);
    return OneLayerController({idle, walk, turn},
                              {TransitionData("Idle", "Walk", blend, {{"Forward", AnimatorConditionMode::Greater, 0.5f}})},
                              {forward});
  }
};

TEST_F(RootMotionTest, WithApplyRootMotionTheNodeWalksAlongItsOwnForward) {
  node->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  auto* animator = node->AddComponent<Animator>(Controller());
  animator->SetApplyRootMotion(true);
  animator->SetFloat("Forward", 1.f);
  engine.Step(0.1f);
  // The transition fires and completes in the first step; the walk's speed is 2.5 x 1 along world +x.
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(0.25f, 0.f, 0.f)));
  EXPECT_THAT(animator->GetDeltaPosition(), Near(glm::vec3(0.25f, 0.f, 0.f)));
  EXPECT_THAT(animator->GetVelocity(), Near(glm::vec3(2.5f, 0.f, 0.f)));
  animator->SetFloat("Forward", 0.4f);
  // Half a second in two frames: a frame's game time is capped at a third of a second.
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(0.75f, 0.f, 0.f))) << "2.5 x 0.4 x 0.5 further";
}

TEST_F(RootMotionTest, WithoutApplyRootMotionTheRootIsOnlyComputed) {
  auto* animator = node->AddComponent<Animator>(Controller());
  animator->SetFloat("Forward", 1.f);
  engine.Step(0.2f);
  EXPECT_EQ(node->GetTransform().GetPosition(), glm::vec3(0.f));
  EXPECT_THAT(animator->GetRootPosition(), Near(glm::vec3(0.f, 0.f, 0.5f)));
}

TEST_F(RootMotionTest, AReceiverOnTheNodeTakesTheMotionInstead) {
  auto* animator = node->AddComponent<Animator>(Controller());
  auto* receiver = node->AddComponent<MoveReceiver>();
  animator->SetApplyRootMotion(true);
  animator->SetFloat("Forward", 1.f);
  engine.Step(0.2f);
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_THAT(receiver->rootPosition, Near(glm::vec3(0.f, 0.f, 0.5f)));
  EXPECT_EQ(node->GetTransform().GetPosition(), glm::vec3(0.f)) << "the receiver moves it, or not";
  receiver->SetEnabled(false);
  engine.Step(0.2f);
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_THAT(node->GetTransform().GetPosition(), Near(glm::vec3(0.f, 0.f, 0.5f))) << "a disabled one is passed by";
  // A receiver on a child is not the animator's.
  auto* child = world.CreateNode("Child", node)->AddComponent<MoveReceiver>();
  engine.Step(0.2f);
  EXPECT_EQ(child->calls, 0);
}

TEST_F(RootMotionTest, DuringATransitionTheMotionsBlendByItsProgress) {
  auto* animator = node->AddComponent<Animator>(Controller(0.4f));
  animator->SetFloat("Forward", 1.f);
  engine.Step(0.1f);
  // The transition starts at the end of the first step, with none of its time gone.
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_THAT(animator->GetVelocity(), Near(glm::vec3(0.f)));
  // 0.1 of 0.4 s gone: a quarter of the walk's 2.5; then half.
  engine.Step(0.1f);
  EXPECT_THAT(animator->GetVelocity(), Near(glm::vec3(0.f, 0.f, 0.625f)));
  engine.Step(0.1f);
  EXPECT_THAT(animator->GetVelocity(), Near(glm::vec3(0.f, 0.f, 1.25f)));
}

TEST_F(RootMotionTest, ATurnStateTurnsTheRootAboutUp) {
  auto* animator = node->AddComponent<Animator>(Controller());
  animator->SetApplyRootMotion(true);
  animator->Play("Turn");
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_NEAR(node->GetTransform().GetEulerAngles().y, 45.f, 1e-3f);
  EXPECT_THAT(animator->GetRootRotation() * kForward, Near(node->GetTransform().Forward()));
}

TEST_F(RootMotionTest, ControllerFilesCarryTheMotion) {
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Forward", "type": "Float"}],
      "layers": [{"name": "Base Layer", "states": [
        {"name": "Walk", "rootSpeed": [0, 0, 2.5], "rootSpeedParameter": "Forward", "angularSpeed": 30}]}]})"),
                                                 "Walker");
  ASSERT_NE(controller, nullptr);
  const auto& state = controller->GetLayers()[0].states[0];
  EXPECT_EQ(state.rootSpeed, glm::vec3(0.f, 0.f, 2.5f));
  EXPECT_EQ(state.rootSpeedParameter, 0);
  EXPECT_EQ(state.angularSpeed, 30.f);
  LogCapture log;
  auto wrong = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "layers": [{"name": "L", "states": [{"name": "Walk", "rootSpeedParameter": "Missing"}]}]})"),
                                            "Wrong");
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->GetLayers()[0].states[0].rootSpeedParameter, -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::testing
