/*
 * Checks press handling by calling the pointer handlers directly and stepping frames, with
 * counters on the down and up events. The buttons share a static count of held buttons, and a
 * second held button keeps an ordinary one from firing.
 */
#include "toolkit/ui/button_listener.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace toolkit {
namespace {

class ButtonListenerTest : public engine::ui::testing::UiTest {
 protected:
  // The held count is static and survives a test, so it is reset on both sides.
  ButtonListenerTest() { ButtonListener::ResetButtonListener(); }
  ~ButtonListenerTest() override { ButtonListener::ResetButtonListener(); }

  struct Counted {
    ButtonListener* button;
    int down = 0;
    int up = 0;
  };
  // The handlers capture the counter by reference, so it must stay in place while frames run.
  void Listen(Counted& c) {
    c.button->BtnDown += [&c](const engine::ui::PointerData&) { ++c.down; };
    c.button->BtnUp += [&c](const engine::ui::PointerData&) { ++c.up; };
  }
  engine::ui::PointerData pointer;
};

TEST_F(ButtonListenerTest, TwoHeldButtonsHoldEachOtherBackUntilOneIsReleased) {
  Counted a{Box("A", canvasNode, 0, 0, 1, 1)->AddComponent<ButtonListener>()};
  Counted b{Box("B", canvasNode, 0, 0, 1, 1)->AddComponent<ButtonListener>()};
  Listen(a);
  Listen(b);
  Step();
  a.button->OnPointerDown(pointer);
  b.button->OnPointerDown(pointer);
  Step(2);
  EXPECT_EQ(a.down + b.down, 0);
  // With two held, neither fires. Releasing one leaves a single held button, which then fires once
  // a frame: 1 after this step, 3 after two more, while up fires once.
  a.button->OnPointerUp(pointer);
  Step();
  EXPECT_EQ(a.up, 1);
  EXPECT_EQ(b.down, 1);
  Step(2);
  EXPECT_EQ(a.up, 1);
  EXPECT_EQ(b.down, 3);
}

TEST_F(ButtonListenerTest, MultiTouchButtonRepeatsWhileAnotherIsHeld) {
  Counted a{Box("A", canvasNode, 0, 0, 1, 1)->AddComponent<ButtonListener>()};
  auto* other = Box("B", canvasNode, 0, 0, 1, 1)->AddComponent<ButtonListener>();
  a.button->SetMultiTouch(true);
  Listen(a);
  Step();
  a.button->OnPointerDown(pointer);
  other->OnPointerDown(pointer);
  Step(2);
  EXPECT_EQ(a.down, 2);
}

TEST_F(ButtonListenerTest, DisablingAHeldButtonReleasesItsCount) {
  auto* a = Box("A", canvasNode, 0, 0, 1, 1)->AddComponent<ButtonListener>();
  Step();
  a->OnPointerDown(pointer);
  EXPECT_EQ(ButtonListener::CountDownBtn, 1);
  a->SetEnabled(false);
  EXPECT_EQ(ButtonListener::CountDownBtn, 0);
  // The release arriving after the disable must not take the count to -1.
  a->OnPointerUp(pointer);
  EXPECT_EQ(ButtonListener::CountDownBtn, 0);
}

TEST_F(ButtonListenerTest, PressScalesUpAndReleaseScalesBack) {
  engine::Node* node = Box("A", canvasNode, 0, 0, 1, 1);
  auto* a = node->AddComponent<ButtonListener>();
  Step();
  a->OnPointerDown(pointer);
  // Three frames of 0.1 s give the scaling 0.3 s to reach its end.
  engine.RunFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalScale().x, ButtonListener::UpdateableMaxScale);
  a->OnPointerUp(pointer);
  engine.RunFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(node->GetTransform().GetLocalScale().x, 1.f);
}

}  // namespace
}  // namespace toolkit
