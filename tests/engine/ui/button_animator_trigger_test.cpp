/*
 * Taps a button through the UI and reads the result off an animator's state machine. The fixture
 * puts a two-state animator on a node of its own, Wire joins it to the button, and the driver
 * taps. The animator's state is read only after a further Step, which gives it a frame to take the
 * transition.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/button_animator_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

// Idle is listed first and is the state the tests expect before a tap. The one transition needs
// nothing but the Shoot trigger, so being in Shot proves that the trigger was set.
std::shared_ptr<const AnimatorController> IdleThenShot() {
  AnimatorControllerData data;
  AnimatorParameter shoot;
  shoot.name = "Shoot";
  shoot.type = AnimatorParameterType::Trigger;
  data.parameters.push_back(shoot);
  AnimatorLayerData layer;
  layer.name = "Base Layer";
  layer.states.resize(2);
  layer.states[0].name = "Idle";
  layer.states[1].name = "Shot";
  AnimatorTransitionData toShot;
  toShot.from = "Idle";
  toShot.to = "Shot";
  toShot.conditions.push_back({"Shoot", AnimatorConditionMode::If, 0.f});
  layer.transitions.push_back(toShot);
  data.layers.push_back(layer);
  return std::make_shared<const AnimatorController>(data, "Shots");
}

class ButtonAnimatorTriggerTest : public UiTest {
 protected:
  UiDriver driver{engine, kFrame};
  Node* buttonNode = Box("Shoot", canvasNode, 100, 100, 100, 40);
  Animator* animator = world.CreateNode("Camera")->AddComponent<Animator>(IdleThenShot());

  // Image and Button go on before the trigger component, since a node without a button gets a
  // warning. The closing Step runs a frame with the wiring in place.
  ButtonAnimatorTrigger* Wire(const char* trigger) {
    buttonNode->AddComponent<Image>();
    buttonNode->AddComponent<Button>();
    auto* wire = buttonNode->AddComponent<ButtonAnimatorTrigger>();
    wire->animator = Ref<Animator>::FromThis(animator);
    wire->trigger = trigger;
    Step();
    return wire;
  }
  bool InShot() const { return animator->GetCurrentAnimatorStateInfo(0).IsName("Shot"); }
};

TEST_F(ButtonAnimatorTriggerTest, AClickSetsTheTriggerOfTheWiredAnimator) {
  Wire("Shoot");
  // Three frames without a tap rule out a transition caused by the wiring itself.
  Step(3);
  EXPECT_FALSE(InShot());
  ASSERT_TRUE(driver.Tap("Canvas/Shoot"));
  Step();
  EXPECT_TRUE(InShot());
}

TEST_F(ButtonAnimatorTriggerTest, ADisabledWireOrADestroyedOneSetsNothing) {
  ButtonAnimatorTrigger* wire = Wire("Shoot");
  wire->SetEnabled(false);
  ASSERT_TRUE(driver.Tap("Canvas/Shoot"));
  Step();
  EXPECT_FALSE(InShot());
  world.DestroyImmediate(*wire);
  ASSERT_TRUE(driver.Tap("Canvas/Shoot"));
  Step();
  EXPECT_FALSE(InShot());
  // A trigger that was set but not yet consumed would still read true here.
  EXPECT_FALSE(animator->GetBool("Shoot"));
}

TEST_F(ButtonAnimatorTriggerTest, WithoutAButtonOnItsNodeItSaysSo) {
  LogCapture log;
  world.CreateNode("Bare")->AddComponent<ButtonAnimatorTrigger>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ButtonAnimatorTrigger] 'Bare' has no button"));
}

}  // namespace
}  // namespace engine::ui::testing
