/*
 * Turns game state into reminders handed to NotificationsService. OnInjected makes a first pass
 * over quests, unlocks, upgrades and the daily renewal, and subscribes to the first three models
 * so that later changes repeat their pass. Each pass picks the entries still waiting, builds a
 * reminder id from the entry's own id and calls Remind, which looks up the text and converts the
 * time. Absent dependencies skip the work that needs them, and an unusable date costs one warning
 * and one reminder.
 */
#include "online/notifications/notifications_manager.h"

#include "app/localization/localization.h"
#include "core/enum_info.h"
#include "core/errors.h"
#include "engine/log.h"
#include "progress/daily_quest_model.h"
#include "progress/location_upgrades_model.h"
#include "progress/quests_model.h"
#include "progress/unlocks_model.h"

namespace online {

void NotificationsManager::OnInjected() {
  // A second injection without OnDispose between would add the handlers twice and run every pass
  // twice per event.
  if (_subscribed) return;
  _subscribed = true;
  if (QuestsModel) {
    UpdateCoolDownQuestPush();
    QuestsModel->QuestModelChanged() += engine::MakeDelegate(this, &NotificationsManager::UpdateCoolDownQuestPush);
  }
  if (UnlocksModel) {
    UpdateUnlocksPush();
    UnlocksModel->UnlockStarted += engine::MakeDelegate(this, &NotificationsManager::OnUnlockStarted);
  }
  if (LocationUpgradesModel) {
    UpdateUpgradesPush();
    LocationUpgradesModel->LocationUpgradeStarted() +=
        engine::MakeDelegate(this, &NotificationsManager::OnLocationUpgradeStarted);
  }
  // The daily renewal has no event here, so it is computed this once and not refreshed while the
  // game runs.
  UpdateDailyQuestsPush();
}

void NotificationsManager::OnDispose() {
  // Each removal below mirrors an addition in OnInjected. Reminders already handed over are not
  // withdrawn, and clearing the flag lets a later injection subscribe again.
  if (!_subscribed) return;
  _subscribed = false;
  if (QuestsModel)
    QuestsModel->QuestModelChanged() -= engine::MakeDelegate(this, &NotificationsManager::UpdateCoolDownQuestPush);
  if (UnlocksModel) UnlocksModel->UnlockStarted -= engine::MakeDelegate(this, &NotificationsManager::OnUnlockStarted);
  if (LocationUpgradesModel)
    LocationUpgradesModel->LocationUpgradeStarted() -=
        engine::MakeDelegate(this, &NotificationsManager::OnLocationUpgradeStarted);
}

void NotificationsManager::OnUnlockStarted(app::UnlockID) { UpdateUnlocksPush(); }

void NotificationsManager::OnLocationUpgradeStarted(progress::LocationUpgradeID) { UpdateUpgradesPush(); }

std::string NotificationsManager::Text(const std::string& key) const {
  // A key without a translation is shown as it is, so the reminder still has a message.
  return app::Localization::Get(key).value_or(key);
}

void NotificationsManager::Remind(const std::string& id, const std::string& key, const core::DateTime& utc) {
  if (!NotificationsService) return;
  Notification notification;
  notification.Message = Text(key);
  try {
    // Callers work in UTC while the notification carries local time. A moment that cannot be
    // converted is logged and dropped, so the caller's loop goes on with its next entry.
    notification.Time = utc.ToLocalTime();
  } catch (const core::ArgumentError&) {
    engine::Log::Warning("[Notifications] Can't schedule " + id);
    return;
  }
  NotificationsService->AddNotification(std::move(notification), id);
}

void NotificationsManager::UpdateCoolDownQuestPush() {
  if (!QuestsModel || !NotificationKeys) return;
  for (const auto& quest : QuestsModel->Quests()) {
    if (!quest || quest->GetQuestType() != progress::QuestType::WaitTime) continue;
    // Built from the quest's id alone, so repeated passes use the same reminder id for the same
    // quest.
    const std::string id = "CoolDownQuest_" + quest->GetId();
    const auto& cooldown = quest->GetCooldownParam();
    // A waiting quest without cooldown data has no end time; it is reported and skipped, and the
    // others are still handled.
    if (!cooldown) {
      engine::Log::Warning("[Notifications] Can't schedule " + id);
      continue;
    }
    core::DateTime end;
    try {
      // The end is the start plus the wait, and a sum outside the date range throws. Catching it
      // inside the loop limits the loss to this quest.
      end = cooldown->TimeQuestStart.AddSeconds(cooldown->SecondsToUnlock);
    } catch (const core::ArgumentError&) {
      engine::Log::Warning("[Notifications] Can't schedule " + id);
      continue;
    }
    Remind(id, NotificationKeys->QuestCoolDownNotification, end);
  }
}

void NotificationsManager::UpdateUnlocksPush() {
  if (!UnlocksModel || !NotificationKeys) return;
  for (const auto& state : UnlocksModel->GetUnlockStates()) {
    // States that have not started or are already complete need no reminder; only a running one
    // has a completion worth announcing.
    if (!state || state->UnlockState != progress::UnlockState::InProgress) continue;
    // The prefix keeps unlocks and upgrades apart even where their enumeration names are equal.
    Remind("Unlock_" + core::EnumToString(state->ID), NotificationKeys->UnlockNotification, state->CompleteDateTime);
  }
}

void NotificationsManager::UpdateUpgradesPush() {
  if (!LocationUpgradesModel || !NotificationKeys) return;
  for (const auto& state : LocationUpgradesModel->GetLocationUpgradeStates()) {
    if (!state || state->LocationUpgradeState != progress::LocationUpgradeState::InProgress) continue;
    Remind("Upgrade_" + core::EnumToString(state->ID), NotificationKeys->UpgradeNotification,
           state->CompleteDateTime);
  }
}

void NotificationsManager::UpdateDailyQuestsPush() {
  if (!DailyQuestModel || !DailyQuestDB || !CurrentTimeProvider || !NotificationKeys) return;
  bool anyActive = false;
  // One active generator is enough; with none there is no renewal to announce.
  for (bool active : DailyQuestModel->GeneratorIsActive()) anyActive = anyActive || active;
  if (!anyActive) return;
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  core::DateTime renewal;
  try {
    // Today's UTC midnight plus the configured hour and minute, marked as UTC again explicitly
    // because Remind converts it to local time.
    renewal = core::DateTime(now.Date().AddHours(DailyQuestDB->Hour).AddMinutes(DailyQuestDB->Minute).Ticks(),
                             core::DateTimeKind::Utc);
    // With 6:30 configured, a start at 05:00 gives today 6:30, and one at 06:30 or later gives
    // tomorrow. The <= matters at the exact minute, where the reminder would otherwise be due at
    // once.
    if (renewal <= now) renewal = renewal.AddDays(1);
  } catch (const core::ArgumentError&) {
    engine::Log::Warning(std::string("[Notifications] Can't schedule ") + kDailyQuestUpdateId);
    return;
  }
  Remind(kDailyQuestUpdateId, NotificationKeys->DailyQuestUpdatedNotification, renewal);
}

void NotificationsManager::UpdateDailyQuestRewardPush() {
  if (!DailyQuestModel || !CurrentTimeProvider || !NotificationKeys || !NotificationsService) return;
  auto& quests = DailyQuestModel->GetDailyQuests();
  // This test must precede front(), which is undefined on an empty list.
  if (quests.empty()) {
    NotificationsService->DeleteNotification(kDailyQuestRewardsId);
    return;
  }
  // Looks at the first quest alone. If it cannot be handed in yet, a reminder set earlier is
  // neither moved nor deleted.
  if (!quests.front() || !DailyQuestModel->DailyQuestCanBePassed(*quests.front())) return;
  Remind(kDailyQuestRewardsId, NotificationKeys->DailyQuestRewardNotification,
         CurrentTimeProvider->CurrentTimeUtc().AddHours(4));
}

void NotificationsManager::DeclareDependencies(core::di::DependencySink& d) {
  // The strings are the names given to the sink and need not match the members:
  // CurrentTimeProvider is declared as "ICurrentTimeProvider".
  d("NotificationKeys", NotificationKeys);
  d("NotificationsService", NotificationsService);
  d("ICurrentTimeProvider", CurrentTimeProvider);
  d("QuestsModel", QuestsModel);
  d("UnlocksModel", UnlocksModel);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("DailyQuestDB", DailyQuestDB);
  d("DailyQuestModel", DailyQuestModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
