// The parental gate over its packaged window: one request at a time, answered once by holding the asked
// shape, refused by another shape or an early release, and the window gone by the end of the answer's frame.

#include "online/bank/parent_control_mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/input.h"
#include "engine/templates.h"
#include "online/scene_components.h"
#include "toolkit/ui/button_listener.h"
#include "ui/windows_fixture.h"

namespace online {
namespace {

using engine::LogLevel;
using engine::TouchPhase;

// Opens the parental gate through the mediator and plays touches on its three shapes, whose nodes
// end in the digits 0 to 2. The answers are collected in a vector, so a missing answer and a
// repeated one both show.
class ParentControlTest : public ::testing::Test, public ui::testing::WindowsFixture {
 public:
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/ParentControlWindow";

  ParentControlTest() {
    RegisterSceneComponents();
    // The button listener's state is reached through the class and not through an instance, so it
    // is reset before and after each test; a touch left over from one test could otherwise affect
    // the next.
    toolkit::ButtonListener::ResetButtonListener();
    provider->ParentControlWindow = app::NodeCacheLink("Prefabs/UI/ParentControlWindow");
    ui::RegisterPanel<ParentControlMediator, IParentControlMediator>(container, ui::GuiPanelID::ParentalControl);
    StartInterface();
  }
  ~ParentControlTest() override { toolkit::ButtonListener::ResetButtonListener(); }

  ParentControlMediator& Gate() { return Get<ParentControlMediator>(); }
  // Asks, then lets the panel slide in.
  void Ask(std::vector<bool>& answers) {
    // The callback keeps a reference to the vector, so the vector must outlive the request.
    Gate().CheckAge([&answers](bool passed) { answers.push_back(passed); });
    // The extra 0.1 s makes sure the slide has ended, so that the shapes rest in their final
    // places before they are touched.
    Advance(ParentScreenWindow::kSlideSeconds + 0.1f);
  }
  // Gives the digit of the asked shape as text. It needs an open window, because View() is null
  // once the gate has answered.
  std::string Asked() { return Gate().View()->Question(); }
  // A shape other than the asked one.
  std::string Other(int step = 1) { return std::to_string((std::stoi(Asked()) + step) % 3); }
  std::string Shape(const std::string& digit) { return std::string(kWindow) + "/Block/Shape" + digit; }
  void Touch(int finger, TouchPhase phase, const std::string& digit) {
    // The touch is only queued here; it takes effect when a frame runs.
    engine.GetInput().QueueTouch(finger, phase, *driver.ScreenPointOf(Shape(digit)));
  }
};

TEST_F(ParentControlTest, TheWindowIsPlacedAboveEveryLayerAndSlidesIn) {
  std::vector<bool> answers;
  Gate().CheckAge([&answers](bool passed) { answers.push_back(passed); });
  engine::Node* window = Find(kWindow);
  ASSERT_NE(window, nullptr);
  engine::Transform& root = Find(kSlots)->GetTransform();
  // Under the root itself, after every layer slot: it draws above the bank and the loader.
  EXPECT_EQ(&window->GetTransform().GetParent()->GetNode(), Find(kSlots));
  const int at = window->GetTransform().GetSiblingIndex();
  // The last child of the root is drawn over its earlier siblings.
  EXPECT_EQ(at, root.GetChildCount() - 1);
  EXPECT_GT(at, Find("NewGuiRoot(Clone)/Bank")->GetTransform().GetSiblingIndex());
  EXPECT_GT(at, Find("NewGuiRoot(Clone)/Loader")->GetTransform().GetSiblingIndex());

  engine::Transform& block = Find(std::string(kWindow) + "/Block")->GetTransform();
  // The block starts 800 units below its resting place, and the window is already there before any
  // frame has run.
  EXPECT_FLOAT_EQ(block.GetLocalPosition().y, -800.f);
  Advance(ParentScreenWindow::kSlideSeconds + 0.1f);
  EXPECT_FLOAT_EQ(block.GetLocalPosition().y, 0.f);
  const std::string question =
      Find(std::string(kWindow) + "/Block/Question")->GetComponent<engine::ui::Text>()->GetText();
  // The text key ends in the asked digit, so shape 1 uses PARENTSCONTROL_SHAPE_1, and {n} becomes
  // the hold time of 2 seconds.
  EXPECT_EQ(question, core::ReplaceAll(Text(("PARENTSCONTROL_SHAPE_" + Asked()).c_str()), "{n}", "2"));
  EXPECT_EQ(question.find("{n}"), std::string::npos);
  EXPECT_TRUE(answers.empty());
}

// One gesture on the open gate and what the caller heard by its end.
struct GateCase {
  const char* name;
  // The gesture receives the running fixture, so it can read the asked shape only after the window
  // is open.
  std::function<void(ParentControlTest&)> gesture;
  std::vector<bool> answers;
};

TEST_F(ParentControlTest, EachGestureAnswersAsTheGateRequires) {
  // The hold time is 2 s, so 1.9 s falls just short and 2.2 s just passes. A wrong shape is
  // refused on the press itself, without waiting for its release.
  const std::vector<GateCase> cases = {
      {"the wrong shape, at once", [](ParentControlTest& t) {
         const std::string other = t.Other();
         t.Touch(0, TouchPhase::Began, other);
         t.Frame(2);
         EXPECT_EQ(t.Gate().View(), nullptr) << "still asking while the wrong shape is held";
         // The window is already gone, so its shape has no screen point left; the finger is lifted
         // at the origin instead.
         t.engine.GetInput().QueueTouch(0, TouchPhase::Ended, glm::vec2(0.f));
       }, {false}},
      {"the right shape released at 1.9 s",
       [](ParentControlTest& t) { t.driver.Hold(t.Shape(t.Asked()), 1.9f); }, {false}},
      {"the right shape held 2.2 s then released",
       [](ParentControlTest& t) { t.driver.Hold(t.Shape(t.Asked()), 2.2f); }, {true}},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> answers;
    // All cases share one gate. A window left open by the previous case would make the gate drop
    // this request.
    Ask(answers);
    c.gesture(*this);
    EXPECT_EQ(answers, c.answers);
    // Destroyed at the end of the answer's frame: the next request opens a new window.
    EXPECT_EQ(Gate().View(), nullptr);
    // Two more frames give a late second answer the chance to appear.
    Frame(2);
    EXPECT_EQ(Find(kWindow), nullptr);
    EXPECT_EQ(answers, c.answers) << "answered again after the end";
    toolkit::ButtonListener::ResetButtonListener();
  }
}

TEST_F(ParentControlTest, TwoShapesPressedTogetherCountAsNeitherUntilOneIsReleased) {
  std::vector<bool> answers;
  Ask(answers);
  const std::string asked = Asked();
  const std::string other = Other();
  Touch(0, TouchPhase::Began, asked);
  Touch(1, TouchPhase::Began, other);
  // This is longer than the 2 s hold, so a gate that still counted the asked shape would have
  // answered by now.
  Advance(2.5f);
  EXPECT_TRUE(answers.empty());
  // Releasing the other one ends the hold of the asked one early.
  Touch(1, TouchPhase::Ended, other);
  Frame(2);
  // One finger still holds the asked shape, yet the answer is a refusal: the gate does not start a
  // new hold for it.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ParentControlTest, ARequestWhileTheWindowIsOpenIsDroppedAndTheFirstGoesOn) {
  std::vector<bool> first;
  std::vector<bool> second;
  Ask(first);
  Gate().CheckAge([&second](bool passed) { second.push_back(passed); });
  EXPECT_EQ(Logged(LogLevel::Warning, "Parental control window opened"), 1u);
  driver.Hold(Shape(Asked()), 2.2f);
  EXPECT_EQ(first, std::vector<bool>{true});
  // The dropped request gets no answer at all, not even a refusal, so its caller must not wait for
  // one.
  EXPECT_TRUE(second.empty());
}

TEST_F(ParentControlTest, WithoutItsWindowTheGateRefusesAtOnce) {
  provider->ParentControlWindow = app::NodeCacheLink();
  std::vector<bool> answers;
  Gate().CheckAge([&answers](bool passed) { answers.push_back(passed); });
  // The refusal arrives inside CheckAge, before any frame is stepped.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Logged(LogLevel::Error, "[ParentControlMediator] No window template ParentControlWindow"), 1u);
}

TEST_F(ParentControlTest, TheQuestionShowsTheHoldTimeOfTheWindow) {
  auto prefab = engine::Template::Load("Prefabs/UI/ParentControlWindow");
  ASSERT_NE(prefab, nullptr);
  // The window is built straight from its template, without the gate, so that its hold time can be
  // changed before it opens.
  engine::Node* node = engine::Instantiate(*prefab, Find(kSlots));
  auto* window = node->GetComponent<ParentScreenWindow>();
  EXPECT_FLOAT_EQ(window->_timeHold, 2.f);
  // This has to precede Open(), which writes the number into the question. A half second is kept
  // as 3.5, while a whole value is shown as 2 without decimals.
  window->_timeHold = 3.5f;
  window->Open();
  const std::string question = window->_questionLabel->GetText();
  EXPECT_NE(question.find("3.5"), std::string::npos) << question;
  EXPECT_EQ(question.find("{n}"), std::string::npos) << question;
  EXPECT_EQ(question, core::ReplaceAll(Text(("PARENTSCONTROL_SHAPE_" + window->Question()).c_str()), "{n}", "3.5"));
}

}  // namespace
}  // namespace online
