/*
 * Holds reminders to one scheduled notification per text id and shifts those that would ring at
 * night. Adding cancels what the id had, moves the time, then asks the scheduler; only a returned
 * number enters the table that deletion reads later. Without a scheduler passed to the
 * constructor, OnInjected has to run before reminders are added, since it creates the one used
 * here.
 */
#include "online/notifications/notifications_service.h"

#include "core/errors.h"
#include "engine/android_bridge.h"
#include "engine/log.h"
#include "online/notifications/notification_android_service.h"
#include "online/notifications/notification_service_editor.h"

namespace online {

void NotificationsService::OnInjected() {
  if (_initialized) return;
  _initialized = true;
  if (!_notificationService) {
    if (engine::AndroidBridge::IsDevice())
      _notificationService = std::make_unique<NotificationAndroidService>();
    else
      _notificationService = std::make_unique<NotificationServiceEditor>();
  }
  _notificationService->Init();
  _notificationService->CancelAllScheduledNotifications();
}

void NotificationsService::AddNotification(Notification notification, const std::string& id) {
  if (!_notificationService) return;
  // Cancelled before the new one is tried: if that one is refused, the id ends up with no reminder
  // at all.
  if (_notifications.contains(id)) DeleteNotification(id);
  std::optional<std::int32_t> created;
  try {
    SetTimeByMuteSettings(notification);
    created = _notificationService->Create(notification);
  } catch (const core::ArgumentError&) {
    // A moved time past the calendar's end, or one the scheduler cannot convert.
  }
  if (!created) {
    engine::Log::Warning("[Notifications] Can't schedule " + id);
    return;
  }
  _notifications[id] = *created;
}

void NotificationsService::DeleteNotification(const std::string& id) {
  const auto it = _notifications.find(id);
  if (it == _notifications.end()) return;
  _notificationService->CancelScheduledNotification(it->second);
  _notifications.erase(it);
}

void NotificationsService::SetTimeByMuteSettings(Notification& notification) {
  const core::DateTime time = notification.Time;
  const int hour = time.Hour();
  // 21:30 stays, since 21 > 21 is false; 22:15:40 on the 3rd becomes 10:00:40 on the 4th.
  if (hour > StartMuteNotification) {
    const core::DateTime day = time.Date().AddDays(1);
    notification.Time = core::DateTime(day.AddHours(EndMuteNotification).AddSeconds(time.Second()).Ticks());
  } else if (hour < EndMuteNotification) {
    notification.Time = core::DateTime(time.Date().AddHours(EndMuteNotification).AddSeconds(time.Second()).Ticks());
  }
}

}  // namespace online
