#pragma once

#include <string>

#include "domain/app/record_info.h"

namespace online {

// The localisation keys of the reminders' texts, a data asset. The season quests' key is kept for the data's
// shape; no reminder reads it.
struct NotificationsDB {
  std::string QuestCoolDownNotification;
  std::string UnlockNotification;
  std::string UpgradeNotification;
  std::string DailyQuestUpdatedNotification;
  std::string SeasonQuestCoolDownNotification;
  std::string DailyQuestRewardNotification;

  GLIMMER_RECORD(NotificationsDB, "Zerv.Tavik.Notifications.NotificationsDB", DataContract,
                 GLIMMER_FIELD(QuestCoolDownNotification), GLIMMER_FIELD(UnlockNotification),
                 GLIMMER_FIELD(UpgradeNotification), GLIMMER_FIELD(DailyQuestUpdatedNotification),
                 GLIMMER_FIELD(SeasonQuestCoolDownNotification), GLIMMER_FIELD(DailyQuestRewardNotification))
};

}  // namespace online
