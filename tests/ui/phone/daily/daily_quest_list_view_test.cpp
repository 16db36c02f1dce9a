/*
 * Drives the daily quests tab through its fixture: a test seeds the saved quests and reward box,
 * opens the tab, presses buttons or raises model events, then reads back texts, fills and visible
 * nodes. Seeding writes straight to the saved state and announces nothing, so it comes before the
 * tab is shown or is followed by a raised change event. Row changes and countdown labels are read
 * after a frame has run. Times are measured from the fixture's stepped clock, which starts at
 * 10:00 UTC on 3 February 2025.
 */
#include "ui/phone/daily/daily_quest_list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/log.h"
#include "ui/phone/daily/daily_quests_fixture.h"

namespace ui {
namespace {

using app::testing::Utc;
using engine::LogLevel;
using Strings = std::vector<std::string>;

class DailyQuestListViewTest : public ::testing::Test, protected testing::DailyQuestsFixture {
 protected:
  // The parts of row i, read off its component.
  struct RowView {
    std::string header, result, reward;
    float fill;
    bool inProgress, done;
  };
  // Takes a snapshot by value, so it outlives a rebuild of the rows. A missing row throws from
  // at() instead of reading past the end. The two flags use ActiveInHierarchy, so they mean
  // something only while the tab is shown; under a hidden tab both are false.
  RowView Row(std::size_t i) {
    DailyQuestListViewItem* row = Rows().at(i);
    return {row->_headerName->GetText(), row->_result->GetText(), row->_reward->GetText(),
            row->_progress->GetFillAmount(), row->_inProgressView->ActiveInHierarchy(),
            row->_doneView->ActiveInHierarchy()};
  }
  // Bypasses the model, so no change event is raised; Model().AddDailyQuest is the route for tests
  // that need the tab told.
  void Add(std::shared_ptr<progress::DailyQuest> quest) { State().DailyQuests.push_back(std::move(quest)); }
  // The soft chest as the chests' pictures and buttons show it: "closed", "ready" or a mix.
  std::string SoftChest() {
    // Pictures come before the slash and buttons after it. Two pictures shown together would read
    // "closedready/" and none would leave that side empty, so one string comparison checks four
    // nodes.
    return std::string(Shown("SoftChest/Closed") ? "closed" : "") + (Shown("SoftChest/Ready") ? "ready" : "") + "/" +
           (Shown("SoftChest/Locked") ? "locked" : "") + (Shown("SoftChest/Open") ? "open" : "");
  }
  std::string HardChest() {
    return std::string(Shown("HardChest/Closed") ? "closed" : "") + (Shown("HardChest/Ready") ? "ready" : "") + "/" +
           (Shown("HardChest/Timer") ? "timer" : "") + (Shown("HardChest/Open") ? "open" : "");
  }
  // Null when the path has no node or the node has no timer component.
  app::TimerOnLabel* Timer(const std::string& path) {
    engine::Node* node = Find(Part(path));
    return node ? node->GetComponent<app::TimerOnLabel>() : nullptr;
  }
  // "*" is a star alone, "both" is a star drawn over a date that should have been hidden, and
  // anything else is the date label's text.
  std::string Cell(int i) {
    const std::string cell = "Calendar/Day" + std::to_string(i);
    return Shown(cell + "/Star") ? (Shown(cell + "/Date") ? "both" : "*") : Text(cell + "/Date");
  }
};

// Progress is summed over all targets: {3, 2} with {1, 1} added gives 2 of 5, a fill of 0.4. The
// last two cases both total zero, yet only the one that has a target counts as done.
TEST_F(DailyQuestListViewTest, ARowShowsItsTitleProgressAndCoinsAndTheDoneViewOnceItCanBePassed) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> targets, added;
    std::string result;
    float fill;
    bool done;
  } cases[] = {
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTOSCRIPTABLE_TEXTDB_TEXT_INCITY", {3, 2}, {1, 1}, "2/5", 0.4f, false},
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTOSCRIPTABLE_TEXTDB_TEXT_INCITY", {3, 2}, {3, 2}, "5/5", 1.f, true},
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTOSCRIPTABLE_TEXTDB_TEXT_INCITY", {3, 2}, {}, "0/5", 0.f, false},
      // Nothing to reach: an empty bar, not a division by zero; with no target at all nothing can be claimed.
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {}, {1}, "1/0", 0.f, false},
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {0}, {2}, "2/0", 0.f, true},
  };
  // 30 differs from the fixture's default of 10, so the reward column must come from the quest
  // itself.
  for (const Case& c : cases) Add(Quest(c.name, c.targets, c.added, 30));
  Open();
  ASSERT_EQ(Rows().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const RowView row = Row(i);
    EXPECT_EQ(row.result, cases[i].result) << i;
    EXPECT_FLOAT_EQ(row.fill, cases[i].fill) << i;
    EXPECT_EQ(row.done, cases[i].done) << i;
    EXPECT_EQ(row.inProgress, !cases[i].done) << i;
    EXPECT_EQ(row.reward, "30") << i;
  }
  EXPECT_EQ(Row(0).header, "Photograph familiars In the city ");
  EXPECT_EQ(Row(3).header, "Buy wares ");
}

// The keys in a name run together with no separator, so the first case has to be cut where the
// second "SCRIPTABLE" begins, giving "Cut plants " and then "Near trees ". The trailing space is
// part of the expected title.
TEST_F(DailyQuestListViewTest, TheTitleLocalisesEveryKeyOfTheNameEachFollowedByASpace) {
  struct Case {
    std::string name, header;
  } cases[] = {
      {"SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT_SPOTSCRIPTABLE_TEXTDB_TEXT_NEARTREES", "Cut plants Near trees "},
      {"SCRIPTABLE_TEXTDB_TEXT_INPARK", "In the park "},
      // Empty pieces are dropped; an unknown key shows as itself.
      {"SCRIPTABLESCRIPTABLE_UNKNOWN_KEY", "SCRIPTABLE_UNKNOWN_KEY "},
      // A name without any key is localised as one key.
      {"Plain name", "Plain name "},
      {"", ""},
  };
  // HeaderOf is static, so no tab is built here.
  for (const Case& c : cases) EXPECT_EQ(DailyQuestListViewItem::HeaderOf(c.name), c.header) << c.name;
}

TEST_F(DailyQuestListViewTest, TwoPressesOfAGainButtonInOneFrameClaimTheQuestOnce) {
  auto quest = Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {5}, {5}, 30);
  quest->Rewards = {Entry(1, "bonus_coins")};
  Add(quest);
  // Stays unfinished, so one row is left to check after the claim.
  Add(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT", {2}, {0}));
  Box().NeedCompletedQuestsToOpen = 2;
  Open();
  ASSERT_EQ(Rows().size(), 2u);
  // Held across both presses: once the first claim is made, looking up row 0 again could reach
  // another quest's button.
  engine::ui::Button* gain = Rows()[0]->_gainRewardButton.Get();
  ASSERT_NE(gain, nullptr);
  log.Clear();

  gain->OnSubmit();
  // No frame runs between the presses, so this one reaches the same button. A second claim would
  // show as 60 coins, two items and two completed quests.
  gain->OnSubmit();
  EXPECT_EQ(Soft(), 30);
  EXPECT_EQ(items->Inventory().GetQuantity("bonus_coins"), 1);
  EXPECT_EQ(Box().CompletedQuests, 1);
  EXPECT_EQ(popup->rewards, (Strings{"Soft 30"}));
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  Frame();
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Row(0).result, "0/2");
  EXPECT_EQ(Text("SoftChest/ProgressLabel"), "1/2");
}

TEST_F(DailyQuestListViewTest, TheSoftChestFillsWithTheClaimsThenCountsDownToTheRefreshOnceOpened) {
  // Only the last quest is complete, so its claim is the one that takes the box from 2 to 3 of 3.
  for (int i = 0; i < 3; ++i) Add(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {1}, {i == 2 ? 1 : 0}));
  Box().NeedCompletedQuestsToOpen = 3;
  Box().CompletedQuests = 2;
  Open();
  EXPECT_EQ(Text("SoftChest/ProgressLabel"), "2/3");
  EXPECT_FLOAT_EQ(Fill("SoftChest/ProgressBar"), 2.f / 3.f);
  EXPECT_TRUE(Shown("SoftChest/UnlockLabel"));
  EXPECT_FALSE(Shown("SoftChest/UnlockTimer"));
  EXPECT_EQ(SoftChest(), "closed/locked");

  Rows()[2]->_gainRewardButton->OnSubmit();
  Frame();
  EXPECT_EQ(Text("SoftChest/ProgressLabel"), "3/3");
  EXPECT_EQ(SoftChest(), "ready/open");

  Press("SoftChest/Open");
  // Press submits without checking that the button is shown, so the chest itself must refuse to
  // pay twice. The total is 10 from the quest plus 150 from the chest, which matches 50 coins for
  // each of the three quests.
  Press("SoftChest/Open");
  EXPECT_EQ(Soft(), 10 + 150);
  EXPECT_EQ(popup->rewards, (Strings{"Soft 10", "Soft 150"}));
  EXPECT_EQ(Text("SoftChest/ProgressLabel"), "");
  EXPECT_FLOAT_EQ(Fill("SoftChest/ProgressBar"), 0.f);
  EXPECT_FALSE(Shown("SoftChest/UnlockLabel"));
  EXPECT_TRUE(Shown("SoftChest/UnlockTimer"));
  EXPECT_EQ(SoftChest(), "closed/locked");
  ASSERT_NE(Timer("SoftChest/UnlockTimer"), nullptr);
  // The refresh is at 03:00 UTC and the clock stands at 10:00 on the 3rd, so the next one is on
  // the 4th, 17 hours away.
  EXPECT_EQ(Timer("SoftChest/UnlockTimer")->Time, Utc(2025, 2, 4, 3));
  Frame();
  EXPECT_EQ(Text("SoftChest/UnlockTimer"), "17:00:00");
  // 61 seconds moves both the minutes and the seconds: 17:00:00 less 1:01 is 16:58:59.
  clock->Advance(core::TimeSpan::FromSeconds(61));
  Frame();
  EXPECT_EQ(Text("SoftChest/UnlockTimer"), "16:58:59");
}

TEST_F(DailyQuestListViewTest, TheHardChestPaysTheDesignAmountOnceThenShowsTheClosedChestAndItsTimer) {
  Open();
  EXPECT_EQ(HardChest(), "ready/open");
  Press("HardChest/Open");
  // Asks for the reward directly, without the button, so the once-only rule is checked on that
  // path too.
  tab->GetHardReward();
  Press("HardChest/Open");
  EXPECT_EQ(Hard(), 5);
  EXPECT_EQ(popup->rewards, (Strings{"Hard 5"}));
  EXPECT_EQ(HardChest(), "closed/timer");
  ASSERT_NE(Timer("HardChest/Timer/Label"), nullptr);
  EXPECT_EQ(Timer("HardChest/Timer/Label")->Time, Utc(2025, 2, 4, 3));
  Frame();
  EXPECT_EQ(Text("HardChest/Timer/Label"), "17:00:00");
}

TEST_F(DailyQuestListViewTest, AHardChestCountdownSetWhileTheTabWasHiddenCountsToTheNextRefresh) {
  Box().HardState = app::DailyQuestRewardHardBoxState::Opened;
  Open();
  EXPECT_EQ(Timer("HardChest/Timer/Label")->Time, Utc(2025, 2, 4, 3));
  tab->Hide();
  // Two hours past the refresh the timer was set to. Keeping the old target would leave a
  // countdown that has already run out; the next refresh is 22 hours ahead.
  clock->Set(Utc(2025, 2, 4, 5));
  Model().OnDataChange.Raise();
  tab->Show();
  Frame();
  EXPECT_EQ(Timer("HardChest/Timer/Label")->Time, Utc(2025, 2, 5, 3));
  EXPECT_EQ(Text("HardChest/Timer/Label"), "22:00:00");
}

// The local date decides the first cell. 22:00 UTC on 28 February at +3 is already 1 March, so the
// row starts at 28.2; 02:00 UTC on 1 March at -5 is still 28 February, so it starts at 27.2. The
// other cases cross a leap day and a year end.
TEST_F(DailyQuestListViewTest, TheCalendarStartsYesterdayInTheDevicesTimeZone) {
  struct Case {
    core::DateTime utc;
    int offsetHours;
    Strings cells;
  } cases[] = {
      {Utc(2025, 2, 28, 22), 3, {"28.2", "1.3", "2.3", "3.3", "4.3", "5.3", "6.3"}},
      {Utc(2024, 2, 29, 22), 3, {"29.2", "1.3", "2.3", "3.3", "4.3", "5.3", "6.3"}},
      {Utc(2025, 3, 1, 2), -5, {"27.2", "28.2", "1.3", "2.3", "3.3", "4.3", "5.3"}},
      {Utc(2025, 12, 31, 23), 2, {"31.12", "1.1", "2.1", "3.1", "4.1", "5.1", "6.1"}},
  };
  // No completed day, so no star takes the place of a date.
  Box().CompletedHistory = {false, false, false};
  // Built but not opened, so the first showing already happens under a case's device clock.
  Build();
  for (const Case& c : cases) {
    core::ScopedDeviceClock device(c.utc, core::TimeSpan::FromHours(c.offsetHours));
    clock->Set(c.utc);
    tab->Show();
    Strings cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Cell(i));
    EXPECT_EQ(cells, c.cells) << c.utc.ToIsoString() << " " << c.offsetHours;
  }
}

// With the device on 3 February the cells run from 2.2 to 8.2, and history entry i belongs to cell
// i: {true, false, true} stars cells 0 and 2 and leaves 3.2 between them.
TEST_F(DailyQuestListViewTest, OnlyTheDaysOfTheHistoryCanShowAStar) {
  core::ScopedDeviceClock device(Utc(2025, 2, 3, 10), core::TimeSpan::FromHours(0));
  Box().CompletedHistory = {true, false, true};
  Open();
  Strings cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Cell(i));
  EXPECT_EQ(cells, (Strings{"*", "3.2", "*", "5.2", "6.2", "7.2", "8.2"}));

  Box().CompletedHistory = {true, true, true};
  // The history was replaced directly in the box, so the open tab has to be told.
  Model().OnDataChange.Raise();
  cells.clear();
  for (int i = 0; i < 7; ++i) cells.push_back(Cell(i));
  EXPECT_EQ(cells, (Strings{"*", "*", "*", "5.2", "6.2", "7.2", "8.2"}));
}

TEST_F(DailyQuestListViewTest, WhileHiddenTheTabFollowsTheQuestsTheInventoryAndTheAtticAtItsNextShowing) {
  // The test keeps this pointer to add progress to the same quest the state holds.
  auto quest = Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {4}, {1});
  Add(quest);
  Open();
  tab->Hide();
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Row(0).result, "1/4");

  // Each source's change leaves the hidden rows as they were; the next showing refills them.
  quest->AddedItemsPool.push_back(Entry(1));
  // Growing the quest's pool announces nothing; this inventory change is what marks the hidden tab
  // as out of date.
  items->Inventory().Add("bonus_coins", 1);
  EXPECT_EQ(Row(0).result, "1/4");
  tab->Show();
  EXPECT_EQ(Row(0).result, "2/4");
  tab->Hide();
  quest->AddedItemsPool.push_back(Entry(1));
  Get<attic::IAtticMediator>().OnAtticDataChanged().Raise();
  EXPECT_EQ(Row(0).result, "2/4");
  tab->Show();
  EXPECT_EQ(Row(0).result, "3/4");
  tab->Hide();
  Model().AddDailyQuest(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT", {1}, {}));
  EXPECT_EQ(Rows().size(), 1u);
  tab->Show();
  EXPECT_EQ(Rows().size(), 2u);
  // Shown again with nothing changed: the same rows.
  const DailyQuestListViewItem* first = tab->Items()[0].Get();
  tab->Hide();
  tab->Show();
  // Comparing addresses shows that the row was kept, not rebuilt with equal contents.
  EXPECT_EQ(tab->Items()[0].Get(), first);
}

TEST_F(DailyQuestListViewTest, TheTabLetsGoOfItsSourcesWhenDestroyed) {
  Add(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {4}, {1}));
  Open();

  // The model's event may have other listeners, so the check below is for one fewer, not for none.
  const std::size_t modelHandlers = Model().OnDataChange.Count();
  engine::Destroy(&tab->GetNode());
  // Lets the destruction finish. The fixture's tab pointer must not be used after this, so the
  // checks go through the sources.
  Frame();
  EXPECT_EQ(Model().OnDataChange.Count(), modelHandlers - 1);
  EXPECT_TRUE(Get<attic::IAtticMediator>().OnAtticDataChanged().Empty());
  items->Inventory().Add("bonus_coins", 1);
  Model().AddDailyQuest(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT", {1}, {}));
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(DailyQuestListViewTest, ShowingTheTabAndRefreshingItWhileShownClearTheNewDataFlag) {
  Box().HardState = app::DailyQuestRewardHardBoxState::Opened;
  // Built without showing, so the listener and the flag are in place before the first showing.
  Build();
  std::vector<std::string> reads;
  Model().OnDataRead += [&] { reads.push_back("read"); };
  State().DailyQuestHasNewData = true;
  tab->Show();
  EXPECT_FALSE(Model().HasNewData());
  EXPECT_FALSE(reads.empty());

  tab->Hide();
  // Added while hidden, the quest leaves the flag set until the next showing; the one added while
  // shown has it cleared at once.
  Model().AddDailyQuest(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {1}, {}));
  EXPECT_TRUE(Model().HasNewData());
  tab->Show();
  Model().AddDailyQuest(Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT", {1}, {}));
  EXPECT_FALSE(Model().HasNewData());
}

TEST_F(DailyQuestListViewTest, TheBackKeyAsksThePhoneToCloseTheTab) {
  Open();
  std::vector<IMobileTab*> closed;
  tab->CloseTab() += [&](IMobileTab* which) { closed.push_back(which); };
  driver.Back();
  Frame();
  EXPECT_EQ(closed, (std::vector<IMobileTab*>{tab}));
}

// Each case makes its own fixture, because the template must be edited before the tab is built and
// the log must start empty.
TEST(DailyQuestListViewTemplateTest, AMissingPartOrAChestPairShorterThanTwoIsReportedOnceAndTheRestOfTheTabWorks) {
  using Fixture = testing::DailyQuestsFixture;
  struct Case {
    const char* field;
    bool pair;
    const char* error;
  } cases[] = {
      {"_softChests", true, "[DailyQuestListView] _softChests needs 2 entries, has 1: those parts are not shown"},
      {"_hardChests", true, "[DailyQuestListView] _hardChests needs 2 entries, has 1: those parts are not shown"},
      {"_softButtons", true, "[DailyQuestListView] _softButtons needs 2 entries, has 1: those parts are not shown"},
      {"_chestProgressLabel", false, "[DailyQuestListView] The tab has no _chestProgressLabel"},
      {"_hardTimer", false, "[DailyQuestListView] The tab has no _hardTimer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Fixture fixture;
    nlohmann::json document = Fixture::PhoneDocument();
    // A reference into the document, so the erasures below change what Build receives.
    nlohmann::json& fields = Fixture::TabFields(document);
    if (c.pair)
      fields[c.field].erase(fields[c.field].begin() + 1);
    else
      fields.erase(c.field);
    fixture.State().DailyQuests.push_back(Fixture::Quest("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {2}, {1}));
    fixture.Box().NeedCompletedQuestsToOpen = 2;
    fixture.Box().CompletedQuests = 1;
    // Must come before Open, which would otherwise build the tab from the unedited template.
    ASSERT_NE(fixture.Build(document), nullptr);
    fixture.Open();
    // Forces another refresh, which must not report the same part again.
    fixture.Model().OnDataChange.Raise();
    EXPECT_EQ(fixture.log.Messages(LogLevel::Error), (Strings{c.error}));
    ASSERT_EQ(fixture.Rows().size(), 1u);
    EXPECT_EQ(fixture.Rows()[0]->_result->GetText(), "1/2");
    EXPECT_TRUE(fixture.Shown("HardChest/Open"));
    EXPECT_FLOAT_EQ(fixture.Fill("SoftChest/ProgressBar"), 0.5f);
  }
}

}  // namespace
}  // namespace ui
