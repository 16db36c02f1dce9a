#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_test_support.h"
#include "toolkit/animation/root_motion_state_behaviours.h"

namespace toolkit {
namespace {

using engine::testing::StateData;

struct RootMotionBehavioursTest : engine::testing::EngineFixture, ::testing::Test {};

TEST_F(RootMotionBehavioursTest, SwitchRootMotionWhenTheirStatesAreEnteredAndExited) {
  engine::AnimatorStateData idle = StateData("Idle");
  engine::AnimatorStateData walk = StateData("Walk");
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

TEST_F(RootMotionBehavioursTest, ControllerFilesNameThemWithTheirField) {
  engine::AnimatorStateBehaviourTypes types;
  RegisterRootMotionBehaviours(types);
  auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{
      "name": "Base Layer",
      "states": [{"name": "Idle", "behaviours": [{"type": "RootMotionStateEnterBehaviour", "RootMotion": false},
                                               {"type": "RootMotionStateExitBehaviour"}]}]}]})"),
                                                         "Hero", types);
  ASSERT_NE(controller, nullptr);
  const auto& behaviours = controller->GetLayers()[0].states[0].behaviours;
  ASSERT_EQ(behaviours.size(), 2u);
  auto enter = behaviours[0]();
  auto exit = behaviours[1]();
  EXPECT_FALSE(dynamic_cast<RootMotionStateEnterBehaviour&>(*enter).RootMotion);
  EXPECT_FALSE(dynamic_cast<RootMotionStateExitBehaviour&>(*exit).RootMotion);
  EXPECT_TRUE(RootMotionStateEnterBehaviour().RootMotion);
}

}  // namespace
}  // namespace toolkit
