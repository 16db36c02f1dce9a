/*
 * Checks which reminders the manager creates and cancels as quests, unlocks, upgrades and daily
 * quests change. The fixture wires the manager by hand to models over one saved game state, and a
 * recording scheduler behind the real service turns create and cancel calls into lines of text in
 * device. A test edits the state, triggers the manager through OnInjected, a model event or a
 * direct update call, then compares the lines. Game moments are given in UTC and the device is
 * three hours ahead, so an expected time is the UTC moment plus three hours, or 10:00 local where
 * that falls in the quiet hours.
 */
#include "online/notifications/notifications_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/daily_quest_db.h"
#include "core/date_time.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "progress/daily_quest_model.h"
#include "progress/unlocks_fixture.h"

namespace online {
namespace {

using core::DateTime;
using core::DateTimeKind;

// Writes down what would reach the device: "create <message> <local time>" and "cancel <id>".
class RecordingScheduler final : public INotificationService {
 public:
  // Not owned, and written to without a null check: it must be set before the service makes its
  // first call, and the vector must outlive the scheduler.
  std::vector<std::string>* record = nullptr;
  void Init() override {}
  std::optional<std::int32_t> Create(Notification& notification) override {
    record->push_back("create " + notification.Message + " " + notification.Time.ToIsoString());
    // Ids count up from 0 in order of creation and are not reused after a cancel, so "cancel 2" in
    // an expectation means the third reminder created in that test.
    return next_++;
  }
  void CancelAllScheduledNotifications() override { record->push_back("cancel all"); }
  void CancelScheduledNotification(std::int32_t id) override { record->push_back("cancel " + std::to_string(id)); }

 private:
  std::int32_t next_ = 0;
};

// The real quest log, unlocks and upgrades of the unlocks fixture (game clock 1 May 2026, 10:00 UTC), a daily
// quest model over the same game state, the device at UTC+3.
class NotificationsManagerTest : public ::testing::Test {
 protected:
  NotificationsManagerTest() {
    keys->QuestCoolDownNotification = "cooldown";
    keys->UnlockNotification = "unlock";
    keys->UpgradeNotification = "upgrade";
    keys->DailyQuestUpdatedNotification = "daily";
    keys->DailyQuestRewardNotification = "reward";
    // The renewal hour is in UTC: 03:00 here is 06:00 on the device.
    dailyDb->Hour = 3;
    dailyDb->Minute = 0;
    daily->SaveController = unlocks.save;
    daily->DailyQuestDB = dailyDb;
    unlocks.save->state.DailyQuestGeneratorActivate = {true, false, false, false};
    auto scheduler = std::make_unique<RecordingScheduler>();
    scheduler->record = &device;
    service = std::make_shared<NotificationsService>(std::move(scheduler));
    service->OnInjected();
    // Starting the service cancels whatever was scheduled before, which records "cancel all";
    // dropping it lets each test begin with an empty record.
    device.clear();
    manager.NotificationKeys = keys;
    manager.NotificationsService = service;
    manager.CurrentTimeProvider = unlocks.clock;
    manager.QuestsModel = unlocks.container.Resolve<progress::QuestsModel>();
    manager.UnlocksModel = unlocks.container.Resolve<progress::UnlocksModel>();
    manager.LocationUpgradesModel = unlocks.container.Resolve<progress::LocationUpgradesModel>();
    manager.DailyQuestDB = dailyDb;
    manager.DailyQuestModel = daily;
  }
  // Runs after every test, including those that never called OnInjected and the one that has
  // already disposed the manager, so OnDispose has to bear both.
  ~NotificationsManagerTest() override { manager.OnDispose(); }

  void WaitingQuest(const std::string& id, DateTime start, std::int32_t seconds) {
    auto cooldown = std::make_shared<progress::CooldownParam>();
    cooldown->SecondsToUnlock = seconds;
    // The cooldown reminder's id is built from this quest id: "Q_Night" becomes
    // "CoolDownQuest_Q_Night".
    unlocks.Quests().AddNewCooldownQuest(id, "title", "", world::InteractiveObjectID{}, cooldown, false);
    // The log starts a wait at the present moment; the test's waits began earlier.
    unlocks.Quests().GetQuestById(id)->GetCooldownParam()->TimeQuestStart = start;
  }

  engine::ScopedPreferences preferences;
  // Fixes the device's zone, so the expected local times do not depend on the machine that runs
  // the tests. It is declared before the models and the manager, and so is in force while they are
  // built and used.
  core::ScopedDeviceClock zone{app::testing::Utc(2026, 5, 1, 10), core::TimeSpan::FromHours(3)};
  progress::testing::UnlocksFixture unlocks;
  std::shared_ptr<NotificationsDB> keys = std::make_shared<NotificationsDB>();
  std::shared_ptr<app::DailyQuestDB> dailyDb = std::make_shared<app::DailyQuestDB>();
  std::shared_ptr<progress::DailyQuestModel> daily = std::make_shared<progress::DailyQuestModel>();
  // Declared before the service, whose scheduler keeps a raw pointer to it, so it is destroyed
  // after the service's own reference is gone.
  std::vector<std::string> device;
  std::shared_ptr<NotificationsService> service;
  NotificationsManager manager;
};

TEST_F(NotificationsManagerTest, RemindsOfEveryWaitAndTheNextRenewalOutsideTheQuietHours) {
  unlocks.Start();
  // Ends 20:10:07 UTC, 23:10:07 local: moved to the next morning.
  WaitingQuest("Q_Night", app::testing::Utc(2026, 5, 1, 19, 10, 7), 3600);
  // Ended an hour ago: still reminded, at its past time.
  WaitingQuest("Q_Past", app::testing::Utc(2026, 5, 1, 8, 0, 0), 3600);
  // A text quest has no wait and gets no reminder. It is here to be removed later, which changes
  // the log without touching either cooldown.
  unlocks.Quests().AddNewTextQuest("Q_Text", "title", "text", world::InteractiveObjectID{}, false);
  auto forest = std::make_shared<progress::UnlocksState>();
  forest->ID = app::UnlockID::UL_Forest;
  forest->UnlockState = progress::UnlockState::InProgress;
  forest->CompleteDateTime = app::testing::Utc(2026, 5, 1, 12, 0, 30);
  auto done = std::make_shared<progress::UnlocksState>();
  done->ID = app::UnlockID::UL_City;
  done->UnlockState = progress::UnlockState::Complete;
  // The completed unlock stands first and yields no line: only the one still in progress is
  // reminded of.
  unlocks.save->state.Unlocks = {done, forest};
  auto attic = std::make_shared<progress::LocationUpgradesState>();
  attic->ID = progress::LocationUpgradeID::UP_Attic_Attic;
  attic->LocationUpgradeState = progress::LocationUpgradeState::InProgress;
  attic->CompleteDateTime = app::testing::Utc(2026, 5, 1, 16, 45, 0);
  unlocks.save->state.LocationUpgrades = {attic};
  device.clear();

  manager.OnInjected();
  // The order is part of the check, because it fixes the ids used below: the cooldowns get 0 and
  // 1, the unlock 2, the upgrade 3 and the daily renewal 4. A time that was moved has no offset in
  // its text, one that was kept ends in +03:00.
  EXPECT_EQ(device, (std::vector<std::string>{
                        "create cooldown 2026-05-02T10:00:07",
                        "create cooldown 2026-05-01T12:00:00+03:00",
                        "create unlock 2026-05-01T15:00:30+03:00",
                        "create upgrade 2026-05-01T19:45:00+03:00",
                        // 03:00 UTC tomorrow is 06:00 local, inside the quiet hours.
                        "create daily 2026-05-02T10:00:00",
                    }));
  for (const char* id : {"CoolDownQuest_Q_Night", "CoolDownQuest_Q_Past", "Unlock_UL_Forest",
                         "Upgrade_UP_Attic_Attic", "DailyQuestUpdate"})
    EXPECT_TRUE(service->IsScheduled(id)) << id;

  // A change of the quest log schedules every cooldown again, each replacing its own reminder.
  device.clear();
  // Both waits are unchanged, so the same times come back under new ids. Each cancel stands
  // directly before its own replacement, and the unlock, upgrade and daily reminders are left
  // alone.
  unlocks.Quests().RemoveQuest("Q_Text");
  EXPECT_EQ(device, (std::vector<std::string>{"cancel 0", "create cooldown 2026-05-02T10:00:07", "cancel 1",
                                              "create cooldown 2026-05-01T12:00:00+03:00"}));

  // A started unlock or upgrade updates its kind only.
  device.clear();
  // No design entries here: the quest-log bridge only reports them, and the log does not change.
  engine::LogCapture quiet;
  // The events are raised directly and the saved state stays as it was, so the manager reads the
  // same completion times again: 12:00:30 UTC gives 15:00:30 local.
  unlocks.Unlocks().UnlockStarted.Raise(app::UnlockID::UL_Forest);
  unlocks.Upgrades().LocationUpgradeStarted().Raise(progress::LocationUpgradeID::UP_Attic_Attic);
  EXPECT_EQ(device, (std::vector<std::string>{"cancel 2", "create unlock 2026-05-01T15:00:30+03:00", "cancel 3",
                                              "create upgrade 2026-05-01T19:45:00+03:00"}));

  // After this, neither an unlock event nor a change of the quest log may reach the scheduler,
  // though the models live on and still raise their events.
  manager.OnDispose();
  device.clear();
  unlocks.Unlocks().UnlockStarted.Raise(app::UnlockID::UL_Forest);
  unlocks.Quests().RemoveQuest("Q_Past");
  EXPECT_TRUE(device.empty()) << "no reminder after dispose";
}

// One active generator at any position is enough, and an empty list counts as none. The renewal is
// the next one strictly after the present: at 01:30 UTC it is 03:00 the same day, at exactly 03:00
// it is 03:00 the next day. With the hour at 9 it falls at 12:00 local, outside the quiet hours,
// and keeps its offset.
TEST_F(NotificationsManagerTest, TheDailyRenewalNeedsAGeneratorAndIsNeverAtThePresentMoment) {
  struct Case {
    const char* what;
    std::vector<bool> generators;
    int hour;
    DateTime now;
    const char* reminder;
  };
  const Case cases[] = {
      {"every generator off", {false, false, false, false}, 3, app::testing::Utc(2026, 5, 1, 10), nullptr},
      {"none stored", {}, 3, app::testing::Utc(2026, 5, 1, 10), nullptr},
      {"before the hour", {false, false, false, true}, 3, app::testing::Utc(2026, 5, 1, 1, 30),
       "create daily 2026-05-01T10:00:00"},
      {"exactly at the hour", {true, true, true, true}, 3, app::testing::Utc(2026, 5, 1, 3, 0, 0),
       "create daily 2026-05-02T10:00:00"},
      {"outside the quiet hours", {true}, 9, app::testing::Utc(2026, 5, 1, 10),
       "create daily 2026-05-02T12:00:00+03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dailyDb->Hour = c.hour;
    unlocks.save->state.DailyQuestGeneratorActivate = c.generators;
    unlocks.clock->Set(c.now);
    device.clear();
    // Called without OnInjected, so no other kind of reminder mixes into the record.
    manager.UpdateDailyQuestsPush();
    if (c.reminder)
      EXPECT_EQ(device, (std::vector<std::string>{c.reminder}));
    else
      EXPECT_TRUE(device.empty());
    // Without this the next case would find the id still scheduled, and its record would begin
    // with a cancel line.
    service->DeleteNotification("DailyQuestUpdate");
  }
}

TEST_F(NotificationsManagerTest, TheRewardReminderFollowsTheFirstDailyQuest) {
  unlocks.save->state.DailyQuests.clear();
  manager.UpdateDailyQuestRewardPush();
  EXPECT_TRUE(device.empty()) << "nothing to cancel";

  auto quest = std::make_shared<progress::DailyQuest>();
  quest->Name = "PHOTO";
  quest->Targets = {std::make_shared<progress::CollectibleParamForDailyQuests>(
      app::InventoryId(app::InventoryType::Familiar, "owl_1", 0), 2)};
  // One owl handed in against a target of two: the quest cannot be passed yet, so no reward
  // reminder is due.
  quest->AddedItemsPool = {std::make_shared<progress::CollectibleParamForDailyQuests>(
      app::InventoryId(app::InventoryType::Familiar, "owl_1", 0), 1)};
  unlocks.save->state.DailyQuests = {quest};
  manager.UpdateDailyQuestRewardPush();
  EXPECT_TRUE(device.empty()) << "not yet passable";

  // The saved state shares this quest object, so raising the quantity to the target of two makes
  // the stored quest passable without storing it again.
  quest->AddedItemsPool.front()->Quantity = 2;
  manager.UpdateDailyQuestRewardPush();
  // The game clock stands at 10:00 UTC; four hours later is 14:00 UTC, 17:00 on the device.
  EXPECT_EQ(device, (std::vector<std::string>{"create reward 2026-05-01T17:00:00+03:00"})) << "four hours on";
  unlocks.save->state.DailyQuests.clear();
  // With no daily quest left, the update withdraws the reminder it made earlier. The first call in
  // this test had nothing scheduled and so made no call at all.
  manager.UpdateDailyQuestRewardPush();
  EXPECT_EQ(device.back(), "cancel 0");
  EXPECT_FALSE(service->IsScheduled("DailyQuestRewards"));
}

}  // namespace
}  // namespace online
