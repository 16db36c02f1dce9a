#include "ui/alerts/warning_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/localized_text.h"
#include "engine/input.h"
#include "ui/windows_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;
using Journal = std::vector<std::string>;
using Text = app::LocalizedText;

class WarningMediatorTest : public ::testing::Test, protected testing::WindowsFixture {
 protected:
  AllertHelper& Alerts() { return Get<AllertHelper>(); }
  WarningMediator& Dialog() { return Get<WarningMediator>(); }
  std::string Message() { return Find(std::string(kAlertWindow) + "/Message")->GetComponent<engine::ui::Text>()->GetText(); }
  // Records closes and actions in the order they happen.
  void Listen() {
    Dialog().WarningClosed().Subscribe([this] { journal.push_back("closed"); });
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  std::string Button(const char* name) { return std::string(kAlertWindow) + "/" + name; }

  Journal journal;
};

TEST_F(WarningMediatorTest, ASecondAlertReplacesTheFirstAndDropsItsActions) {
  StartInterface();
  Listen();
  Alerts().ShowSpendCurrencyAlert(app::CurrencyType::Soft, 120, Note("spend"));
  EXPECT_EQ(Message(), "Spend 120 coins?");
  Alerts().ShowSimpleAllert(Text::Alert_SeasonIsOver);
  EXPECT_EQ(Message(), "The season is over.");
  EXPECT_TRUE(IsActive(Button("OneButton")));
  EXPECT_FALSE(IsActive(Button("ConfirmButton")));
  ASSERT_TRUE(driver.Tap(Button("OneButton")));
  EXPECT_EQ(journal, (Journal{"closed"})) << "the replaced action never runs; nothing is queued";
  EXPECT_FALSE(IsActive(kAlert));
  Frame(3);
  EXPECT_EQ(journal, (Journal{"closed"}));
}

TEST_F(WarningMediatorTest, TheCloseEventComesBeforeEitherAction) {
  StartInterface();
  Listen();
  Alerts().ShowInventoryAllert("25", Note("buy"), Note("cancel"));
  ASSERT_TRUE(driver.Tap(Button("ConfirmButton")));
  Alerts().ShowInventoryAllert("25", Note("buy"), Note("cancel"));
  ASSERT_TRUE(driver.Tap(Button("CloseButton")));
  Alerts().ShowInventoryAllert("25", Note("buy"), Note("cancel"));
  driver.TapAt(kBeside);
  EXPECT_EQ(journal, (Journal{"closed", "buy", "closed", "cancel", "closed", "cancel"}));
}

TEST_F(WarningMediatorTest, TwoConfirmsInOneFrameRunTheActionOnce) {
  StartInterface();
  ASSERT_EQ(engine.GetTime().frameCount, 1);
  int runs = 0;
  // A confirm in the first frame of the engine counts.
  Dialog().ShowVerificationAllert("Again?", [&] { ++runs; });
  Dialog().View()->ConfirmButtonClicked.Raise();
  EXPECT_EQ(runs, 1);

  // Two fingers on the confirm button, lifted in the same frame, while each confirm asks again.
  std::function<void()> again = [&] {
    ++runs;
    Dialog().ShowVerificationAllert("Again?", again);
  };
  Frame();
  Dialog().ShowVerificationAllert("Again?", again);
  const glm::vec2 confirm = *driver.ScreenPointOf(Button("ConfirmButton"));
  engine::Input& input = engine.GetInput();
  input.QueueTouch(0, engine::TouchPhase::Began, confirm);
  input.QueueTouch(1, engine::TouchPhase::Began, confirm);
  Frame();
  input.QueueTouch(0, engine::TouchPhase::Ended, confirm);
  input.QueueTouch(1, engine::TouchPhase::Ended, confirm);
  Frame();
  EXPECT_EQ(runs, 2) << "one confirm per frame";
  EXPECT_TRUE(IsActive(kAlert)) << "the second tap of the frame was ignored, the alert asks again";
  // The next frame's confirm counts again.
  ASSERT_TRUE(driver.Tap(Button("ConfirmButton")));
  EXPECT_EQ(runs, 3);
}

TEST_F(WarningMediatorTest, ALocalisedTextThatDoesNotFormatIsShownUnfilledWithOneWarning) {
  StartInterface();
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"Spend {5} coins?", "argument {5} is not given"},
      {"Spend {0 coins?", "is not closed"},
      {"Spend } coins?", "closes nothing"},
  };
  for (const auto& c : cases) {
    app::Localization::ReplaceKey(Text::Alert_SpendCoins, c.text);
    engine::LogCapture capture;
    Alerts().ShowSpendCurrencyAlert(app::CurrencyType::Soft, 120, nullptr);
    EXPECT_EQ(Message(), c.text);
    const auto warnings = capture.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_TRUE(warnings[0].starts_with("[Alert] Bad format in 'SCRIPTABLE_TEXTDB_TEXT_ALERT_SPENDCOINS': "))
        << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
  }
}

TEST_F(WarningMediatorTest, PartsMissingFromTheTemplateAreSkipped) {
  StartInterface();
  engine::DestroyImmediate(Find(std::string(kAlertWindow) + "/Crystal"));
  engine::DestroyImmediate(Find(Button("ConfirmButton") + "/Label"));
  Alerts().ShowInventoryAllert("25", Note("buy"), nullptr);
  EXPECT_EQ(Message(), "Your inventory is full. Add more slots for 25?");
  EXPECT_EQ(Find(Button("CloseButton") + "/Label")->GetComponent<engine::ui::Text>()->GetText(), "Cancel");
  ASSERT_TRUE(driver.Tap(Button("ConfirmButton")));
  EXPECT_EQ(journal, (Journal{"buy"}));
}

TEST_F(WarningMediatorTest, WithoutAnAlertTemplateEveryAlertClosesAtOnceWithItsCloseAction) {
  provider->Alert = app::NodeCacheLink("Prefabs/UI/NoSuchAlert");
  StartInterface();
  EXPECT_EQ(Logged(LogLevel::Error, "[WarningMediator] No window template Alert"), 1u);
  Listen();
  Alerts().AddAllertClosed([this] { journal.push_back("teleport question closed"); });
  Alerts().ShowTeleportAllert(Text::City, Note("teleport"));
  Alerts().ShowInventoryAllert("25", Note("buy"), Note("cancel"));
  EXPECT_EQ(journal, (Journal{"closed", "teleport question closed", "closed", "teleport question closed", "cancel"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Alert] No alert view: Go to City?"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Alert] No alert view: Your inventory is full. Add more slots for 25?"));
}

TEST_F(WarningMediatorTest, AllertClosedHandlersComeAndGoAndTheRegistryShowsNoAlert) {
  IGuiRoot& gui = StartInterface();
  gui.Show(GuiPanelID::Warning);
  EXPECT_FALSE(IsActive(kAlert)) << "alerts open only through their show methods";

  const auto handler = engine::Event<>::Handler([this] { journal.push_back("closed"); });
  Alerts().AddAllertClosed(handler);
  Alerts().ShowNoInternet();
  EXPECT_TRUE(IsActive(kAlert));
  gui.Hide(GuiPanelID::Warning);
  EXPECT_FALSE(IsActive(kAlert));
  EXPECT_TRUE(journal.empty()) << "hiding the window is no close of the alert";
  Alerts().ShowNoInternet();
  driver.TapAt(kBeside);
  EXPECT_TRUE(Alerts().RemoveAllertClosed(handler));
  Alerts().ShowNoInternet();
  driver.TapAt(kBeside);
  EXPECT_EQ(journal, (Journal{"closed"}));
}

}  // namespace
}  // namespace ui
