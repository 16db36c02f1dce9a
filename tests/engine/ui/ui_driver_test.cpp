/*
 * Plays taps, holds, pinches and key presses through the driver and checks what the nodes and the
 * engine's input saw. The fixture puts a button inside a panel, and a watcher on the canvas node
 * gathers frames, seconds, back presses and finger distances in its own Update. A gesture steps
 * the engine itself, so a test reads the results as soon as the call returns and calls Step only
 * to see a later frame.
 */
#include "engine/ui/ui_driver.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;

// Notes what the engine's input shows in each update.
class InputWatcher : public Behaviour, public IPointerDown, public IPointerUp {
 public:
  // Switched by the pointer events and read in Update, so holding is measured in whole frames.
  bool held = false;
  int heldFrames = 0;
  float heldSeconds = 0.f;
  int backDowns = 0;
  std::vector<float> fingerDistances;

  void OnPointerDown(const PointerData&) override { held = true; }
  void OnPointerUp(const PointerData&) override { held = false; }

 protected:
  void Update() override {
    const Input& input = GetEngine().GetInput();
    if (held) {
      ++heldFrames;
      heldSeconds += GetEngine().GetTime().deltaTime;
    }
    if (input.GetKeyDown(kBackKey)) ++backDowns;
    if (input.TouchCount() == 2)
      fingerDistances.push_back(std::abs(input.GetTouch(1).position.x - input.GetTouch(0).position.x));
  }
};

class UiDriverTest : public UiTest {
 protected:
  UiDriver driver{engine, kFrame};
  // These initialisers run after the UiTest constructor, which sets canvasNode, and in the order
  // written: panel must stay above buttonNode, and buttonNode above button.
  Node* panel = Box("Panel", canvasNode, 100, 100, 200, 200);
  Node* buttonNode = Box("Ok", panel, 50, 50, 100, 40);
  Button* button = buttonNode->AddComponent<Button>();
  InputWatcher* watcher = canvasNode->AddComponent<InputWatcher>();

  UiDriverTest() {
    buttonNode->AddComponent<Image>();
    Step();
  }
};

TEST_F(UiDriverTest, TapsANodeByPathAtTheCentreOfItsRectangle) {
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  // The panel's corner (100, 100) plus the button's (50, 50) is (150, 150); half of its 100 x 40
  // size added gives (200, 170).
  EXPECT_EQ(driver.ScreenPointOf("Panel/Ok"), glm::vec2(200.f, 170.f));
  EXPECT_TRUE(driver.Tap("Panel/Ok"));
  EXPECT_EQ(clicks, 1);

  LogCapture log;
  const int frame = engine.GetTime().frameCount;
  EXPECT_FALSE(driver.Tap("Panel/Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UiDriver] No active node at 'Panel/Missing'"));
  EXPECT_EQ(engine.GetTime().frameCount, frame) << "a failed gesture does not step";

  // A node of a world canvas has no place on the screen.
  Node* far = RectTransform::CreateNode("Far");
  far->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::World);
  RectTransform::CreateNode("Sign", far);
  EXPECT_FALSE(driver.Tap("Far/Sign"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is not on an overlay canvas"));
}

TEST_F(UiDriverTest, HoldsForTheGivenTime) {
  Node* pad = Box("Pad", canvasNode, 500, 100, 100, 100);
  pad->AddComponent<Image>();
  watcher->SetEnabled(false);
  auto* padWatcher = pad->AddComponent<InputWatcher>();
  // One second at 1/30 s a frame is 30 frames.
  ASSERT_TRUE(driver.Hold("Pad", 1.f));
  EXPECT_EQ(padWatcher->heldFrames, 30);
  EXPECT_NEAR(padWatcher->heldSeconds, 1.f, 1e-4f);
  EXPECT_FALSE(padWatcher->held);
}

TEST_F(UiDriverTest, PinchesWithTwoFingers) {
  driver.Pinch({400.f, 300.f}, 100.f, 300.f, 4);
  // Four steps from 100 to 300 widen the gap by 50 each, which gives five distances. The second
  // 300 comes from the frame in which the fingers lift.
  EXPECT_THAT(watcher->fingerDistances, ElementsAre(100.f, 150.f, 200.f, 250.f, 300.f, 300.f));
  EXPECT_EQ(engine.GetInput().TouchCount(), 2) << "the fingers lifted in the last frame are still listed, ended";
  Step();
  EXPECT_EQ(engine.GetInput().TouchCount(), 0);
}

TEST_F(UiDriverTest, PressesBackOnceAndSetsTheScreen) {
  driver.Back();
  EXPECT_EQ(watcher->backDowns, 1);
  EXPECT_FALSE(engine.GetInput().GetKey(kBackKey));

  driver.SetScreen(1920, 1080);
  Step();
  EXPECT_EQ(Rt(canvasNode).GetRect().size, glm::vec2(1920.f, 1080.f));
}

}  // namespace
}  // namespace engine::ui::testing
