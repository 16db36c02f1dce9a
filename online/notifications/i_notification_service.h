#pragma once

#include <cstdint>
#include <optional>

#include "online/notifications/notification.h"

namespace online {

// The device's scheduler of local notifications.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void Init() = 0;
  // Schedules the notification and stores the scheduler's id in it; absent when the scheduler refused it.
  virtual std::optional<std::int32_t> Create(Notification& notification) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void CancelScheduledNotification(std::int32_t id) = 0;
};

}  // namespace online
