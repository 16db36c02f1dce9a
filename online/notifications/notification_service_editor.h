#pragma once

#include "online/notifications/i_notification_service.h"

namespace online {

// The scheduler where no device is present: it only logs, and numbers the reminders 0, 1, 2, ...
class NotificationServiceEditor final : public INotificationService {
 public:
  std::int32_t IdMaker = 0;

  void Init() override;
  std::optional<std::int32_t> Create(Notification& notification) override;
  void CancelAllScheduledNotifications() override;
  void CancelScheduledNotification(std::int32_t id) override;
};

}  // namespace online
