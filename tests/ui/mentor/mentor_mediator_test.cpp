/*
 * Opens the mentor window through ShowAlert and checks when the subscriber of OnAlertClosed is
 * told. With a window, the press on OK hides it first and then notifies. Without a template there
 * is nothing to press, so the notification comes by itself one frame later and a waiter is not
 * left hanging.
 */
#include "ui/mentor/mentor_mediator.h"

#include <gtest/gtest.h>

#include <string>

#include "app/localization/localized_text.h"
#include "engine/ui/text.h"
#include "ui/windows_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;

class MentorMediatorTest : public ::testing::Test, protected testing::WindowsFixture {
 protected:
  MentorMediator& Mentor() { return Get<MentorMediator>(); }
  std::string Shown() {
    return Find(std::string(kMentorWindow) + "/Text")->GetComponent<engine::ui::Text>()->GetText();
  }
};

TEST_F(MentorMediatorTest, OkHidesTheWindowThenTellsTheWaiterOncePerPress) {
  IGuiRoot& gui = StartInterface();
  ASSERT_NE(Find(kMentorWindow), nullptr);
  EXPECT_FALSE(IsActive(kMentorWindow));
  gui.Show(GuiPanelID::MentorView);
  EXPECT_FALSE(IsActive(kMentorWindow)) << "only ShowAlert opens it";

  int closed = 0;
  Mentor().OnAlertClosed().Subscribe([&] {
    // Runs inside the notification, so the check below sees the window as the waiter would.
    ++closed;
    EXPECT_FALSE(IsActive(kMentorWindow)) << "hidden before the waiter hears";
  });
  Mentor().ShowAlert("SCRIPTABLE_TEXTDB_TEXT_NO_SUCH_LINE");
  EXPECT_TRUE(IsActive(kMentorWindow));
  EXPECT_EQ(Shown(), "SCRIPTABLE_TEXTDB_TEXT_NO_SUCH_LINE") << "a key without text shows itself";
  Mentor().ShowAlert(app::LocalizedText::Alert_SeasonIsOver);
  EXPECT_EQ(Shown(), "The season is over.") << "a second text only replaces the first";
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(driver.Tap(std::string(kMentorWindow) + "/OkButton"));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Find(std::string(kMentorWindow) + "/OkButton/Label")->GetComponent<engine::ui::Text>()->GetText(), "OK");

  Mentor().ShowAlert(app::LocalizedText::Alert_SeasonIsOver);
  // Hiding through the root bypasses the OK button, so the count stays at 1.
  gui.Hide(GuiPanelID::MentorView);
  EXPECT_FALSE(IsActive(kMentorWindow));
  EXPECT_EQ(closed, 1) << "hiding the window tells nobody";
}

TEST_F(MentorMediatorTest, WithoutItsTemplateTheWaiterIsToldInTheNextFrame) {
  // Set before the interface starts, since the window is built from this link at that point.
  provider->MentorUiWindow = app::NodeCacheLink("Prefabs/UI/NoSuchMentor");
  StartInterface();
  EXPECT_EQ(Logged(LogLevel::Error, "[MentorMediator] No window template MentorUiWindow"), 1u);
  int closed = 0;
  Mentor().OnAlertClosed().Subscribe([&] { ++closed; });
  Mentor().ShowAlert(app::LocalizedText::Alert_SeasonIsOver);
  // Still 0 straight after the call: the waiter is not called from within ShowAlert, but in the
  // frame that follows.
  EXPECT_EQ(closed, 0);
  Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[MentorMediator] No mentor view: SCRIPTABLE_TEXTDB_TEXT_ALERT_SEASONISOVER"));
}

}  // namespace
}  // namespace ui
