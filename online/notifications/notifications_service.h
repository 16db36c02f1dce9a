#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "online/notifications/i_notification_service.h"

namespace online {

// Keeps one scheduled reminder per reminder id and keeps reminders out of the quiet hours. When injected it
// clears whatever an earlier run scheduled, so its table and the device agree from the start. The device's
// plug-in serves when the bridge reports a device; otherwise the logging scheduler does. Container singleton;
// main thread only.
class NotificationsService final : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr int StartMuteNotification = 21;
  static constexpr int EndMuteNotification = 10;

  NotificationsService() = default;
  // With a scheduler of the caller's (tests).
  explicit NotificationsService(std::unique_ptr<INotificationService> service)
      : _notificationService(std::move(service)) {}
  NotificationsService(const NotificationsService&) = delete;
  NotificationsService& operator=(const NotificationsService&) = delete;

  void OnInjected() override;
  void OnDispose() override {}

  // Replaces a reminder already scheduled under the id; the time is moved out of the quiet hours first. A
  // reminder the scheduler refuses is logged and not kept.
  void AddNotification(Notification notification, const std::string& id);
  // Cancels the reminder of that id; nothing when none is scheduled.
  void DeleteNotification(const std::string& id);
  bool IsScheduled(const std::string& id) const { return _notifications.contains(id); }

  // 22:00 to 23:59 → the next day at 10:00; 00:00 to 09:59 → the same day at 10:00; minutes 0, seconds
  // kept, the result without kind (local). Other hours unchanged. ArgumentError past the calendar's end.
  static void SetTimeByMuteSettings(Notification& notification);

 private:
  std::map<std::string, std::int32_t> _notifications;
  std::unique_ptr<INotificationService> _notificationService;
  bool _initialized = false;
};

}  // namespace online
