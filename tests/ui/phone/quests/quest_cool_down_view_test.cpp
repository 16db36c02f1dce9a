// The countdown of a waiting quest in the quest log and the paid skip of the rest of its wait.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "quest_log_fixture.h"

namespace ui {
namespace {

using Strings = std::vector<std::string>;

// Puts waiting quests into the log with AddWait, which takes the length of the wait and how many
// seconds ago it began, then moves the clock, runs a Frame and reads what the quest's entry shows.
// A paid skip takes two steps: the press raises an alert, and confirming it spends the crystals,
// sets the quest's seconds to 0 and raises QuestTimeHardSkipped, whose ids gather in skipped. Time
// and balance are judged again at the confirmation.
class QuestCoolDownViewTest : public ::testing::Test, protected testing::QuestLogFixture {
 protected:
  void SetUp() override {
    Start();
    ASSERT_NE(tab, nullptr);
    Quests().QuestTimeHardSkipped += [this](std::string id) { skipped.push_back(id); };
    tab->Show();
  }
  // Looked up on each call, since the log rebuilds its entries and a reference kept across a
  // rebuild would point to one that is gone.
  QuestCoolDownView& CoolDown(const std::string& id) { return *Entry(id)._questCoolDown; }
  float Slider(const std::string& id) { return CoolDown(id)._unlockProgress->GetValue(); }
  std::string TimeLeft(const std::string& id) { return CoolDown(id)._timeLeft->text(); }
  std::string Price(const std::string& id) { return CoolDown(id)._priceUnlock->text(); }
  bool SkipShown(const std::string& id) { return CoolDown(id)._skipCooldownButton->GetNode().ActiveSelf(); }
  std::int32_t Seconds(const std::string& id) { return Quests().GetQuestById(id)->GetCooldownParam()->SecondsToUnlock; }
  std::int32_t Hard() { return Wallet().GetCurrentCurrency(app::CurrencyType::Hard); }
  void PressSkip(const std::string& id) { CoolDown(id)._skipCooldownButton->OnSubmit(); }
  Strings skipped;
};

TEST_F(QuestCoolDownViewTest, TheCountdownShowsTheWaitsShareTheTimeLeftAndThePriceUntilItEnds) {
  AddWait("wait", 3600, 900);
  QuestView& entry = Entry("wait");
  EXPECT_TRUE(entry._questCoolDown->GetNode().ActiveSelf());
  EXPECT_FALSE(entry._aboutButton->GetNode().ActiveSelf());
  Frame();
  // 900 of 3600 seconds have passed, a share of 0.25; the 2700 left are 45 minutes.
  EXPECT_FLOAT_EQ(Slider("wait"), 0.25f);
  EXPECT_EQ(TimeLeft("wait"), "45m ");
  EXPECT_EQ(Price("wait"), "15");
  EXPECT_TRUE(SkipShown("wait"));

  clock->AdvanceMilliseconds((2700 - 62) * 1000 + 500);  // 61.5 s left
  Frame();
  EXPECT_EQ(TimeLeft("wait"), "1m 1s ") << "the fraction of a second is dropped";
  EXPECT_EQ(Price("wait"), "1");

  clock->AdvanceMilliseconds(61'400);
  Frame();
  EXPECT_FALSE(CoolDown("wait").Ended()) << "a tenth of a second is still ahead";
  // 0.1 s left drops to 0 whole seconds, so the text is already empty while the wait still runs;
  // it ends exactly at 0 left.
  EXPECT_EQ(TimeLeft("wait"), "");
  clock->AdvanceMilliseconds(100);
  Frame();
  EXPECT_TRUE(CoolDown("wait").Ended());
  EXPECT_FLOAT_EQ(Slider("wait"), 1.f);
  EXPECT_EQ(TimeLeft("wait"), "");
  EXPECT_EQ(Price("wait"), "");
  // Frozen at its end: a clock put back does not restart it.
  clock->Advance(core::TimeSpan::FromSeconds(-600));
  Frame();
  // Worked out again from the clock, the slider would fall to 3000 / 3600, about 0.83.
  EXPECT_FLOAT_EQ(Slider("wait"), 1.f);
}

// With a length of 0, elapsed / length would be 0 / 0 at the start. The slider is full once the
// start has come and empty while it is ahead, with no skip in either case.
TEST_F(QuestCoolDownViewTest, AWaitOfNoLengthHasNoSkipAndNeverDividesByZero) {
  struct Case {
    const char* id;
    std::int32_t seconds;
    std::int64_t ago;  // negative: starts in the future
    float slider;
    const char* timeLeft;
  };
  const Case cases[] = {
      {"none", 0, 0, 1.f, ""},
      {"negative", -30, 0, 1.f, ""},
      // A clock behind the start: the wait has not begun, nothing to fill.
      {"ahead", 0, -120, 0.f, "2m "},
  };
  for (const Case& c : cases) AddWait(c.id, c.seconds, c.ago);
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_FALSE(SkipShown(c.id));
    EXPECT_FALSE(std::isnan(Slider(c.id)));
    EXPECT_FLOAT_EQ(Slider(c.id), c.slider);
    EXPECT_EQ(TimeLeft(c.id), c.timeLeft);
  }
}

TEST_F(QuestCoolDownViewTest, ASkipWithTooFewCrystalsOffersTheBankAndChangesNothing) {
  SetHard(14);
  AddWait("wait", 3600, 900);
  Frame();
  PressSkip("wait");
  EXPECT_EQ(AlertMessage(), "Not enough crystals!");
  EXPECT_EQ(Hard(), 14);
  EXPECT_EQ(Seconds("wait"), 3600);
  EXPECT_TRUE(skipped.empty());
}

TEST_F(QuestCoolDownViewTest, AConfirmedSkipPaysThePriceOfTheSecondsLeftAtTheConfirmation) {
  SetHard(50);
  AddWait("wait", 3600, 900);
  Frame();
  PressSkip("wait");
  EXPECT_EQ(AlertMessage(), "Skip the waiting time?");
  clock->Advance(core::TimeSpan::FromSeconds(60));
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  // 2640 = 2700 - 60: the price follows the seconds left when the alert is confirmed, not those
  // left at the press.
  EXPECT_EQ(Hard(), 50 - app::ProjectSettingsDB::GetHardCountBySeconds(2640));
  EXPECT_EQ(Seconds("wait"), 0);
  EXPECT_EQ(skipped, (Strings{"wait"}));
  Frame();
  EXPECT_TRUE(CoolDown("wait").Ended()) << "the rebuilt entry shows the wait over";
  EXPECT_FALSE(SkipShown("wait"));
  EXPECT_EQ(Complaints(), Strings{});
}

TEST_F(QuestCoolDownViewTest, AConfirmationThatComesTooLateOrTooPoorSpendsNothing) {
  struct Case {
    const char* what;
    std::function<void()> whileOpen;
    const char* alertAfter;
  };
  // Each change falls between the press and the confirmation: 900 + 3000 seconds exceed the wait's
  // 3600, the quest is removed, or 50 - 40 leaves 10 crystals against a price of 15.
  const Case cases[] = {
      {"the wait ended", [this] { clock->Advance(core::TimeSpan::FromSeconds(3000)); }, ""},
      {"the quest left the log", [this] { Quests().RemoveQuest("wait"); }, ""},
      {"the balance fell short", [this] { Wallet().SpendCurrency(40, app::CurrencyType::Hard); },
       "Not enough crystals!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHard(50);
    AddWait("wait", 3600, 900);
    Frame();
    skipped.clear();
    PressSkip("wait");
    ASSERT_EQ(AlertMessage(), "Skip the waiting time?");
    c.whileOpen();
    // Taken after the change, so that the 40 crystals the third case spends itself are not
    // mistaken for the skip's payment.
    const std::int32_t before = Hard();
    ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
    EXPECT_EQ(Hard(), before);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(AlertMessage(), c.alertAfter);
    if (Quests().GetQuestById("wait")) {
      EXPECT_EQ(Seconds("wait"), 3600);
    }
    if (!AlertMessage().empty()) {
      ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
    }
    Quests().RemoveQuest("wait");
    Frame();
  }
}

TEST_F(QuestCoolDownViewTest, AConfirmationStillPaysOnceWhenTheEntryWasRebuiltMeanwhile) {
  SetHard(50);
  AddWait("wait", 3600, 900);
  Frame();
  PressSkip("wait");
  AddCollect("other", {{"lampwick", 1}});  // the log rebuilds: the entry that asked is gone
  Frame();
  // The skip must not depend on the entry that raised the alert, only on the quest still being in
  // the log. 50 - 15 also shows a single payment.
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(Hard(), 50 - 15);
  EXPECT_EQ(skipped, (Strings{"wait"}));
}

TEST_F(QuestCoolDownViewTest, UnderASecondLeftTheSkipEndsTheWaitForNothing) {
  SetHard(0);
  AddWait("wait", 60, 0);
  clock->AdvanceMilliseconds(59'400);
  Frame();
  // 59.4 of 60 seconds have passed; the 0.6 left count as 0 whole seconds, so the price is 0 and
  // an empty wallet is enough. The alert still has to be confirmed.
  EXPECT_EQ(Price("wait"), "0");
  PressSkip("wait");
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(Seconds("wait"), 0);
  EXPECT_EQ(Hard(), 0);
  EXPECT_EQ(skipped, (Strings{"wait"}));
  EXPECT_EQ(Complaints(), Strings{});
}

}  // namespace
}  // namespace ui
