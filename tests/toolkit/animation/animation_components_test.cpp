/*
 * Loads small JSON texts through the engine's template and controller readers and checks that the
 * toolkit's animation types come out with their fields filled in. The fixture registers those
 * types first, because the JSON refers to them by type name. One test instantiates a node tree and
 * reads its components; the other builds behaviours from a controller's state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_test_support.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "toolkit/animate_position.h"
#include "toolkit/animation/animation_components.h"
#include "toolkit/animation/root_motion_state_behaviours.h"
#include "toolkit/constrain.h"

namespace toolkit {
namespace {

struct AnimationComponentsTest : engine::testing::EngineFixture, ::testing::Test {
  // Registration runs before each test body, so the type names in the JSON can be resolved.
  AnimationComponentsTest() { RegisterAnimationComponents(); }
};

TEST_F(AnimationComponentsTest, TemplatesNameTheArtToolsWithTheirFields) {
  auto tree = engine::Template::FromJson(nlohmann::json::parse(R"({"root": {
    "name": "Tree",
    "components": [
      {"type": "AnimatePosition", "fields": {"_speed": 2, "_scale": 3,
                                             "_PositionY": {"keys": [{"time": 0, "value": 1}]}}},
      {"type": "Constrain", "fields": {"Constrain_to": "Tree/Anchor", "Y_axis": true, "Constrain_offset": [0, 1, 0]}},
      {"type": "AnimationNormTime"},
      {"type": "IncrementRenderQueue"}
    ],
    "children": [{"name": "Anchor", "position": [0, 5, 0]}]
  }})"),
                                                 "Tree");
  ASSERT_NE(tree, nullptr);
  engine::Node* copy = engine::Instantiate(*tree);
  auto* animate = copy->GetComponent<AnimatePosition>();
  EXPECT_EQ(animate->_speed, 2.f);
  EXPECT_EQ(animate->_scale, 3.f);
  // A curve with a single key holds that key's value at every time, so time 7 still gives 1.
  EXPECT_EQ(animate->_PositionY.Evaluate(7.f), 1.f);
  auto* constrain = copy->GetComponent<Constrain>();
  // The path "Tree/Anchor" must resolve to the child of this copy.
  EXPECT_EQ(constrain->Constrain_to.Get(), copy->Find("Anchor"));
  EXPECT_TRUE(constrain->Y_axis);
  EXPECT_EQ(constrain->Constrain_offset, glm::vec3(0.f, 1.f, 0.f));
}

TEST_F(AnimationComponentsTest, ControllerFilesNameTheRootMotionBehaviours) {
  auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{
      "name": "Base Layer",
      "states": [{"name": "Idle", "behaviours": [{"type": "RootMotionStateEnterBehaviour", "RootMotion": false},
                                               {"type": "RootMotionStateExitBehaviour"}]}]}]})"),
                                                         "Hero");
  ASSERT_NE(controller, nullptr);
  const auto& behaviours = controller->GetLayers()[0].states[0].behaviours;
  ASSERT_EQ(behaviours.size(), 2u);
  // The state stores factories, not objects: each call makes a behaviour. The reference casts
  // below throw std::bad_cast if a factory makes another type.
  auto enter = behaviours[0]();
  auto exit = behaviours[1]();
  EXPECT_FALSE(dynamic_cast<RootMotionStateEnterBehaviour&>(*enter).RootMotion);
  // The exit entry gives no RootMotion in the JSON, so this reads the field's default.
  EXPECT_FALSE(dynamic_cast<RootMotionStateExitBehaviour&>(*exit).RootMotion);
}

}  // namespace
}  // namespace toolkit
