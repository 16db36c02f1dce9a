/*
 * Checks the daily quest model one operation at a time: the time of the next refresh, adding and
 * claiming quests, the soft and hard chests, and the new-data flag. Each test writes the saved
 * state directly, calls the model and reads the state, the wallet, the popup and the event journal
 * back. Generators and the timer play no part here, so no quest appears unless a test adds it. The
 * journal keeps the order of events, so an exact comparison also proves that nothing else was
 * raised.
 */
#include "progress/daily_quest_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/time/time_fixture.h"
#include "core/di/container.h"
#include "engine/log.h"
#include "progress/recording_reward_popup.h"
#include "scenarios/quest_script_fixture.h"

namespace progress {
namespace {

using app::DailyQuestRewardHardBoxState;
using app::DailyQuestRewardSoftBoxState;
using app::testing::Utc;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The same kind of entry serves as target, as pool entry and as reward; only the name and the
// quantity matter to these tests.
std::shared_ptr<CollectibleParamForDailyQuests> DailyEntry(const std::string& name, std::int32_t quantity) {
  return std::make_shared<CollectibleParamForDailyQuests>(app::InventoryId{app::InventoryType::Item, name, 0},
                                                          quantity);
}

// Each number becomes an entry of its own, so {1, 2} in `added` is a pool of two entries with a
// total of 3. The quest is only built here and reaches the model's list through AddDailyQuest().
std::shared_ptr<DailyQuest> DailyQuestOf(const std::string& name, std::vector<std::int32_t> targets,
                                  std::vector<std::int32_t> added, std::int32_t soft = 0) {
  auto quest = std::make_shared<DailyQuest>();
  quest->Name = name;
  for (std::int32_t target : targets) quest->Targets.push_back(DailyEntry("Any", target));
  for (std::int32_t count : added) quest->AddedItemsPool.push_back(DailyEntry("Any", count));
  quest->Soft = soft;
  return quest;
}

// The model over an in-memory game state and wallet, a plain inventory, the shipped hard chest amount (5 from
// InAppSettings read through the purchase facade) and a refresh at 03:00 UTC paying 50 coins per quest; every
// event is written into one journal. The reward popup is registered only where a test says so.
class DailyQuestModelTest : public ::testing::Test {
 protected:
  DailyQuestModelTest() {
    db->Hour = 3;
    db->Minute = 0;
    db->SoftByDailyQuests = 50;
    settings->DailyHardRewardAmount = 5;
    purchases->InAppSettings = settings;
    // The wallet takes its save controller before OnInjected(), and it is the same one the model
    // uses, so Soft() and Hard() read what the model paid.
    currency->SaveController = save;
    currency->OnInjected();
    model->DailyQuestDB = db;
    model->CurrentTimeProvider = clock;
    model->SaveController = save;
    model->CurrencyModel = currency;
    model->PlayerItemsModel = items;
    model->InAppPurchases = purchases;
    model->Container = container;
    // All three events go into one list, which lets a test check their order against each other as
    // well as their number.
    model->OnDataChange += [this] { journal.push_back("changed"); };
    model->OnDataRead += [this] { journal.push_back("read"); };
    model->DailyQuestCurrencySoftGain += [this](std::int32_t amount) { journal.push_back("soft " + std::to_string(amount)); };
  }

  // Tests that expect a shown reward call this before the first payout, as the model looks the
  // popup up in the container.
  void WithPopup() { container->RegisterInstance<IRewardPopup>(popup); }
  app::DailyQuestRewardBox& Box() { return save->state.RewardBox; }
  app::GameState::List<DailyQuest>& Quests() { return save->state.DailyQuests; }
  std::int32_t Soft() const { return save->state.CurrencyState.CurrencySoft; }
  std::int32_t Hard() const { return save->state.CurrencyState.CurrencyHard; }

  // Comes first among the members, so messages logged while the others are built are captured too.
  engine::LogCapture log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock = std::make_shared<app::testing::SteppedClock>(Utc(2025, 2, 3, 10));
  std::shared_ptr<app::DailyQuestDB> db = std::make_shared<app::DailyQuestDB>();
  std::shared_ptr<online::InAppSettings> settings = std::make_shared<online::InAppSettings>();
  std::shared_ptr<online::InAppPurchases> purchases = std::make_shared<online::InAppPurchases>();
  std::shared_ptr<app::CurrencyModel> currency = std::make_shared<app::CurrencyModel>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<scenarios::testing::FakePlayerItems> items =
      std::make_shared<scenarios::testing::FakePlayerItems>(groups);
  // Empty until WithPopup() is called, which is the state the test of logged rewards relies on.
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<testing::RecordingRewardPopup> popup = std::make_shared<testing::RecordingRewardPopup>();
  std::shared_ptr<DailyQuestModel> model = std::make_shared<DailyQuestModel>();
  Strings journal;
};

TEST_F(DailyQuestModelTest, TheNextRefreshIsTheRefreshTimeTodayOrTomorrowAlwaysAfterNow) {
  // Today's refresh time is taken if it lies after now, and the same time tomorrow otherwise. At
  // exactly 03:00:00 the answer is already tomorrow, which keeps a refresh from scheduling itself
  // again with no wait. Other rows cross a year's end, reach 29 February in a leap year and use a
  // refresh at midnight.
  struct Case {
    core::DateTime now;
    int hour, minute;
    core::DateTime expected;
  } cases[] = {
      {Utc(2025, 2, 3, 2, 59, 59), 3, 0, Utc(2025, 2, 3, 3)},
      {Utc(2025, 2, 3, 3, 0, 0), 3, 0, Utc(2025, 2, 4, 3)},
      {Utc(2025, 2, 3, 3, 0, 0, 1), 3, 0, Utc(2025, 2, 4, 3)},
      {Utc(2025, 2, 3, 10), 3, 0, Utc(2025, 2, 4, 3)},
      {Utc(2024, 12, 31, 23, 59), 3, 0, Utc(2025, 1, 1, 3)},
      {Utc(2024, 2, 28, 21), 20, 45, Utc(2024, 2, 29, 20, 45)},
      {Utc(2025, 2, 3, 20, 44), 20, 45, Utc(2025, 2, 3, 20, 45)},
      {Utc(2025, 2, 3, 0, 0), 0, 0, Utc(2025, 2, 4, 0, 0)},
  };
  for (const Case& c : cases) {
    clock->Set(c.now);
    db->Hour = c.hour;
    db->Minute = c.minute;
    const core::DateTime next = model->UpdateTime();
    EXPECT_EQ(next.ToIsoString(), c.expected.ToIsoString()) << c.now.ToIsoString();
    // Strictly greater, as an equal time would mean a delay of zero.
    EXPECT_GT(next, c.now);
  }
}

TEST_F(DailyQuestModelTest, AQuestCanBePassedWhenItsCountReachesTheFirstTarget) {
  // The pool quantities are added up and compared with the first target: 1 + 1 = 2 falls short of
  // 3, 1 + 2 = 3 reaches it, and 4 goes past it and still passes.
  struct Case {
    std::vector<std::int32_t> targets, added;
    bool passable;
  } cases[] = {
      {{3}, {1, 1}, false}, {{3}, {1, 2}, true}, {{3}, {4}, true}, {{3}, {}, false},
      // Only the first target counts.
      {{2, 10}, {2}, true}, {{10, 2}, {2}, false},
      // A goal of nothing is reached at once; no target at all is never reached.
      {{0}, {}, true}, {{}, {}, false}, {{}, {2}, false},
  };
  for (const Case& c : cases) {
    auto quest = DailyQuestOf("q", c.targets, c.added);
    // The leading colons are needed, because the plain name testing would find progress::testing
    // here.
    EXPECT_EQ(model->DailyQuestCanBePassed(*quest), c.passable)
        << ::testing::PrintToString(c.targets) << " " << ::testing::PrintToString(c.added);
  }
}

TEST_F(DailyQuestModelTest, AddingAQuestAppendsItFlagsNewDataAndSaysSo) {
  save->state.RewardBox.HardState = DailyQuestRewardHardBoxState::Opened;
  auto first = DailyQuestOf("a", {1}, {});
  auto second = DailyQuestOf("b", {1}, {});
  model->AddDailyQuest(first);
  model->AddDailyQuest(second);
  ASSERT_EQ(Quests().size(), 2u);
  EXPECT_EQ(Quests()[0], first);
  EXPECT_EQ(Quests()[1], second);
  // The getter returns the saved list itself, so callers see later additions without asking again.
  EXPECT_EQ(&model->GetDailyQuests(), &Quests());
  EXPECT_TRUE(save->state.DailyQuestHasNewData);
  EXPECT_EQ(journal, (Strings{"changed", "changed"}));

  // A null quest is reported with one error and leaves both the list and the journal as they were.
  model->AddDailyQuest(nullptr);
  EXPECT_EQ(Quests().size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DailyQuestModelTest, ClaimingCountsRemovesGivesTheItemsInOrderAndPaysTheCoinsShown) {
  WithPopup();
  // The pool of 1 + 2 just meets the goal of 3, and the 30 coins belong to the quest itself, apart
  // from the 50 per quest that the soft chest pays.
  auto quest = DailyQuestOf("q", {3}, {1, 2}, 30);
  quest->Rewards = {DailyEntry("bonus_coins", 2), DailyEntry("frame_oak", 1)};
  auto other = DailyQuestOf("other", {1}, {});
  model->AddDailyQuest(quest);
  model->AddDailyQuest(other);
  // Starts at 1 to show that a claim adds to the count rather than setting it.
  Box().CompletedQuests = 1;
  // Drops the two change events raised by adding the quests.
  journal.clear();
  Strings added;
  // Records each item as it enters the inventory, since the final quantities would not show the
  // order.
  items->Inventory().OnAddElement() += [&](std::string id, std::int32_t n) { added.push_back(id + " " + std::to_string(n)); };

  model->PassDailyQuest(quest);
  EXPECT_EQ(Box().CompletedQuests, 2);
  ASSERT_EQ(Quests().size(), 1u);
  EXPECT_EQ(Quests()[0], other);
  EXPECT_EQ(added, (Strings{"bonus_coins 2", "frame_oak 1"}));
  EXPECT_EQ(Soft(), 30);
  EXPECT_EQ(popup->rewards, (Strings{"Soft 30"}));
  // The coin event comes before the change event, so a listener that redraws on the change finds
  // the claim complete.
  EXPECT_EQ(journal, (Strings{"soft 30", "changed"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DailyQuestModelTest, AQuestThatCannotBePassedOrIsNullIsNotClaimed) {
  WithPopup();
  // The pool holds 2 of the 3 needed. The quest is in the list, so the unmet goal is all that
  // stops the claim.
  auto quest = DailyQuestOf("q", {3}, {1, 1}, 30);
  model->AddDailyQuest(quest);
  journal.clear();
  model->PassDailyQuest(quest);
  model->PassDailyQuest(nullptr);
  EXPECT_EQ(Quests().size(), 1u);
  EXPECT_EQ(Box().CompletedQuests, 0);
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(popup->rewards.empty());
  EXPECT_TRUE(journal.empty());
}

TEST_F(DailyQuestModelTest, AQuestMissingFromTheListIsReportedAndPaysNothing) {
  WithPopup();
  // Its goal of 1 is met, so it gets past the check for completion and fails only because it was
  // not added to the list.
  auto stray = DailyQuestOf("SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY", {1}, {1}, 20);
  stray->Rewards = {DailyEntry("bonus_coins", 2)};
  model->PassDailyQuest(stray);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Quest SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY is not exists in list"));
  // The lookup in the list decides before anything is counted or paid, so a quest that is not
  // listed cannot raise the chest count or hand out its items.
  EXPECT_EQ(Box().CompletedQuests, 0);
  EXPECT_EQ(Soft(), 0);
  EXPECT_EQ(items->Inventory().GetQuantity("bonus_coins"), 0);
  EXPECT_TRUE(popup->rewards.empty());
  EXPECT_TRUE(journal.empty());
}

TEST_F(DailyQuestModelTest, AQuestWithoutCoinsPaysNothingAndShowsNothing) {
  WithPopup();
  auto quest = DailyQuestOf("q", {1}, {1}, 0);
  model->AddDailyQuest(quest);
  journal.clear();
  model->PassDailyQuest(quest);
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(popup->rewards.empty());
  // With 0 coins neither the coin event nor the popup appears, but the quest still leaves the list
  // and the change is announced.
  EXPECT_EQ(journal, (Strings{"changed"}));
}

TEST_F(DailyQuestModelTest, TheSoftChestOpensOnlyWhenExactlyEveryQuestOfTheDayWasClaimed) {
  struct Case {
    std::int32_t completed, need;
    bool open;
  } cases[] = {{0, 0, false}, {1, 0, false}, {2, 3, false}, {3, 3, true}, {4, 3, false}};
  // The two counts have to be equal and above zero. 0 of 0 stays closed, so a day without quests
  // pays nothing, and 4 of 3 stays closed too because the test is equality and not "at least".
  for (const Case& c : cases) {
    Box().CompletedQuests = c.completed;
    Box().NeedCompletedQuestsToOpen = c.need;
    EXPECT_EQ(model->CanGetReward(), c.open) << c.completed << "/" << c.need;
  }
}

TEST_F(DailyQuestModelTest, OpeningTheSoftChestPaysPerQuestResetsTheCountsAndMarksToday) {
  WithPopup();
  Box().NeedCompletedQuestsToOpen = 3;
  Box().CompletedQuests = 3;
  Box().CompletedHistory = {true, false, false};

  model->GetReward();
  // Three quests at 50 coins each. The amount has to be worked out before the counts are reset to
  // 0.
  EXPECT_EQ(Soft(), 150);
  EXPECT_EQ(popup->rewards, (Strings{"Soft 150"}));
  EXPECT_EQ(Box().NeedCompletedQuestsToOpen, 0);
  EXPECT_EQ(Box().CompletedQuests, 0);
  // The last entry of the history stands for the current day; the earlier ones stay as they were
  // until a refresh shifts them.
  EXPECT_EQ(Box().CompletedHistory, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Box().SoftState, DailyQuestRewardSoftBoxState::Done);
  // The chest raises the change event alone; the coin event belongs to claimed quests.
  EXPECT_EQ(journal, (Strings{"changed"}));

  // The counts are now 0 of 0, which does not open the chest, so a second call pays nothing.
  model->GetReward();
  EXPECT_EQ(Soft(), 150);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DailyQuestModelTest, TheHardChestPaysTheDesignAmountOncePerCycle) {
  WithPopup();
  // Needs no claimed quests: a fresh state has this chest closed, and closed means it can be
  // taken.
  EXPECT_TRUE(model->CanGetHardReward());
  model->GetHardReward();
  EXPECT_EQ(Hard(), 5);
  EXPECT_EQ(popup->rewards, (Strings{"Hard 5"}));
  EXPECT_EQ(Box().HardState, DailyQuestRewardHardBoxState::Opened);
  EXPECT_FALSE(model->CanGetHardReward());
  EXPECT_EQ(journal, (Strings{"changed"}));

  // The Opened state blocks a second payout, and the call leaves the wallet, the popup and the
  // journal untouched.
  model->GetHardReward();
  EXPECT_EQ(Hard(), 5);
  EXPECT_EQ(popup->rewards.size(), 1u);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DailyQuestModelTest, WithoutTheRewardPopupTheRewardsAreLoggedAndGrantedAllTheSame) {
  model->GetHardReward();
  // One quest of one, so the soft chest pays 1 x 50 coins.
  Box().NeedCompletedQuestsToOpen = 1;
  Box().CompletedQuests = 1;
  model->GetReward();
  EXPECT_EQ(Hard(), 5);
  EXPECT_EQ(Soft(), 50);
  // The missing popup is mentioned once, at the first reward, and after that each reward adds one
  // line of its own.
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (Strings{"[Phone] RewardMediator is not built yet: rewards are logged only", "[Reward] not shown: Hard 5",
                     "[Reward] not shown: Soft 50"}));
}

TEST_F(DailyQuestModelTest, NewDataIsAnOpenableChestOrTheStoredFlag) {
  // The three conditions are joined by "or". The first row is true through the closed hard chest
  // alone, the third through 2 of 2 quests, and the last through the stored flag. Rows about the
  // other two conditions open the hard chest first, since it would otherwise hide them.
  struct Case {
    bool hardOpened;
    std::int32_t completed, need;
    bool stored, expected;
  } cases[] = {
      {false, 0, 0, false, true},  {true, 0, 0, false, false}, {true, 2, 2, false, true},
      {true, 1, 2, false, false},  {true, 1, 2, true, true},
  };
  for (const Case& c : cases) {
    Box().HardState = c.hardOpened ? DailyQuestRewardHardBoxState::Opened : DailyQuestRewardHardBoxState::Closed;
    Box().CompletedQuests = c.completed;
    Box().NeedCompletedQuestsToOpen = c.need;
    save->state.DailyQuestHasNewData = c.stored;
    EXPECT_EQ(model->HasNewData(), c.expected) << c.hardOpened << " " << c.completed << "/" << c.need << " " << c.stored;
  }
}

TEST_F(DailyQuestModelTest, ClearingTheFlagStoresItAndSaysItWasRead) {
  // Raising the flag is silent and only clearing it raises the read event, so a listener hears
  // about data that was seen.
  model->HasNewData(true);
  EXPECT_TRUE(save->state.DailyQuestHasNewData);
  EXPECT_TRUE(journal.empty());
  // The setter changes the stored flag alone. The getter of the same name may still answer true
  // afterwards, as it does here, where the hard chest has not been opened.
  model->HasNewData(false);
  EXPECT_FALSE(save->state.DailyQuestHasNewData);
  EXPECT_EQ(journal, (Strings{"read"}));
}

TEST_F(DailyQuestModelTest, TheChestDataIsACopy) {
  Box().NeedCompletedQuestsToOpen = 3;
  Box().CompletedQuests = 1;
  Box().CompletedHistory = {false, true, false};
  // Taken by value, so the checks below can change it freely.
  app::DailyQuestRewardBox copy = model->RewardBoxData();
  EXPECT_EQ(copy.NeedCompletedQuestsToOpen, 3);
  EXPECT_EQ(copy.CompletedQuests, 1);
  EXPECT_EQ(copy.CompletedHistory, (std::vector<bool>{false, true, false}));
  copy.CompletedQuests = 3;
  // The history is changed as well as the count, because a copy that shared the list would pass on
  // the count alone.
  copy.CompletedHistory.back() = true;
  EXPECT_EQ(Box().CompletedQuests, 1);
  EXPECT_FALSE(Box().CompletedHistory.back());
}

}  // namespace
}  // namespace progress
