#include "ui/back_key/exit_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/localized_text.h"
#include "ui/back_key/back_button_invoker.h"
#include "ui/back_key/new_action_ui_button.h"
#include "ui/windows_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;

class BackKeyTest : public ::testing::Test, protected testing::WindowsFixture {
 protected:
  // The mentor open, then an alert over it; each close noted with its frame.
  void OpenMentorThenAlert() {
    StartInterface();
    Get<MentorMediator>().OnAlertClosed().Subscribe([this] { Note("mentor closed"); });
    Get<MentorMediator>().ShowAlert(app::LocalizedText::Alert_SeasonIsOver);
    Get<AllertHelper>().ShowInventoryAllert("25", [this] { Note("buy"); }, [this] { Note("alert cancelled"); });
  }
  void Note(const std::string& what) { closes.push_back({what, engine.GetTime().frameCount}); }
  BackButtonInvoker* InvokerAt(const std::string& path) { return Find(path)->GetComponent<BackButtonInvoker>(); }
  std::vector<std::string> What() const {
    std::vector<std::string> what;
    for (const auto& close : closes) what.push_back(close.first);
    return what;
  }

  std::vector<std::pair<std::string, int>> closes;
};

TEST_F(BackKeyTest, EachPressClosesTheTopWindowOnlyAndTheLastOneQuits) {
  OpenMentorThenAlert();
  const std::string alertClose = std::string(kAlertWindow) + "/CloseButton";
  const std::string mentorOk = std::string(kMentorWindow) + "/OkButton";
  ASSERT_EQ(exitButton->Count(), 2u);
  EXPECT_TRUE(exitButton->IsOnHead(*InvokerAt(alertClose)));

  driver.Back();
  EXPECT_EQ(What(), (std::vector<std::string>{"alert cancelled"}));
  EXPECT_FALSE(IsActive(kAlert));
  EXPECT_TRUE(IsActive(kMentorWindow));
  EXPECT_TRUE(exitButton->IsOnHead(*InvokerAt(mentorOk)));
  driver.Back();
  EXPECT_EQ(What(), (std::vector<std::string>{"alert cancelled", "mentor closed"}));
  EXPECT_NE(closes[0].second, closes[1].second) << "one window per frame";
  EXPECT_FALSE(engine.GetApplication().HasQuit());
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "[ExitButton]"));

  driver.Back();
  EXPECT_TRUE(engine.GetApplication().HasQuit());
  EXPECT_EQ(closes.size(), 2u);
}

TEST_F(BackKeyTest, DisablingAWindowBelowTheTopLeavesTheHeadAlone) {
  OpenMentorThenAlert();
  BackButtonInvoker* alertClose = InvokerAt(std::string(kAlertWindow) + "/CloseButton");
  InvokerAt(std::string(kMentorWindow) + "/OkButton")->SetEnabled(false);
  EXPECT_EQ(exitButton->Count(), 1u);
  EXPECT_TRUE(exitButton->IsOnHead(*alertClose));
  driver.Back();
  EXPECT_EQ(What(), (std::vector<std::string>{"alert cancelled"}));
  EXPECT_FALSE(engine.GetApplication().HasQuit());
  driver.Back();
  EXPECT_TRUE(engine.GetApplication().HasQuit()) << "the mentor's button no longer claims the key";
  EXPECT_TRUE(IsActive(kMentorWindow));
}

TEST_F(BackKeyTest, AOneButtonAlertTakesTheBackKeyOnItsOnlyButton) {
  StartInterface();
  int runs = 0;
  Get<AllertHelper>().ShowSimpleAllertWithRun(app::LocalizedText::Alert_SeasonIsOver, [&] { ++runs; });
  EXPECT_TRUE(exitButton->IsOnHead(*InvokerAt(std::string(kAlertWindow) + "/OneButton")));
  driver.Back();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(exitButton->Count(), 0u);
}

TEST_F(BackKeyTest, WithoutTheExitButtonTheKeyDoesNothingAndOneErrorSaysSo) {
  engine::DestroyImmediate(&exitButton->GetNode());
  StartInterface();
  Get<MentorMediator>().ShowAlert(app::LocalizedText::Alert_SeasonIsOver);
  Get<AllertHelper>().ShowNoInternet();
  driver.Back();
  driver.Back();
  EXPECT_TRUE(IsActive(kAlert));
  EXPECT_TRUE(IsActive(kMentorWindow));
  EXPECT_FALSE(engine.GetApplication().HasQuit());
  EXPECT_EQ(Logged(LogLevel::Error, "[BackButtonInvoker] No ExitButton"), 1u);
}

TEST_F(BackKeyTest, AnActionButtonTurnsAClickIntoItsEvent) {
  StartInterface();
  engine::Node* node = engine::ui::RectTransform::CreateNode("Action", Find(kSlots));
  node->AddComponent<engine::ui::Image>();
  node->AddComponent<engine::ui::Button>();
  auto* action = node->AddComponent<NewActionUIButton>();
  int clicks = 0;
  const engine::Event<>::Handler handler([&] { ++clicks; });
  action->OnButtonClick().Subscribe(handler);
  ASSERT_TRUE(driver.Tap(std::string(kSlots) + "/Action"));
  EXPECT_TRUE(action->OnButtonClick().Unsubscribe(handler));
  ASSERT_TRUE(driver.Tap(std::string(kSlots) + "/Action"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui
