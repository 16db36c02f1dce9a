#pragma once

#include <memory>
#include <string>

#include "app/definitions/daily_quest_db.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "online/notifications/notifications_db.h"
#include "online/notifications/notifications_service.h"

namespace progress {
class DailyQuestModel;
class LocationUpgradesModel;
class QuestsModel;
class UnlocksModel;
}  // namespace progress

namespace online {

// Decides what to remind the player of and when: every waiting quest's cooldown end (again on each change of
// the quest log), every timed unlock and upgrade in progress (again when one starts), and the next daily
// renewal (once per run). Reminders of waits that ended are left for the next start's cancel-all. Created at
// start-up once the game state is loaded; container singleton; main thread only.
class NotificationsManager final : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr const char* kDailyQuestUpdateId = "DailyQuestUpdate";
  static constexpr const char* kDailyQuestRewardsId = "DailyQuestRewards";

  std::shared_ptr<online::NotificationsDB> NotificationKeys;
  std::shared_ptr<online::NotificationsService> NotificationsService;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<progress::QuestsModel> QuestsModel;
  std::shared_ptr<progress::UnlocksModel> UnlocksModel;
  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;
  std::shared_ptr<app::DailyQuestDB> DailyQuestDB;
  std::shared_ptr<progress::DailyQuestModel> DailyQuestModel;

  NotificationsManager() = default;
  NotificationsManager(const NotificationsManager&) = delete;
  NotificationsManager& operator=(const NotificationsManager&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  void UpdateCoolDownQuestPush();
  void UpdateUnlocksPush();
  void UpdateUpgradesPush();
  void UpdateDailyQuestsPush();
  // Reminds, four hours from now, of a first daily quest that can be handed in; drops the reminder when there
  // is no daily quest. Nothing calls it yet.
  void UpdateDailyQuestRewardPush();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnUnlockStarted(app::UnlockID);
  void OnLocationUpgradeStarted(progress::LocationUpgradeID);
  // Schedules the localised text of `key` at a UTC moment, under the reminder id.
  void Remind(const std::string& id, const std::string& key, const core::DateTime& utc);
  std::string Text(const std::string& key) const;

  bool _subscribed = false;
};

}  // namespace online
