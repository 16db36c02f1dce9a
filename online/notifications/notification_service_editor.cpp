/*
 * Stands in for the device scheduler by writing each request to the log; nothing is stored, so
 * cancelling does not check whether an id was ever given out.
 */
#include "online/notifications/notification_service_editor.h"

#include <string>

#include "engine/log.h"

namespace online {

void NotificationServiceEditor::Init() { engine::Log::Info("NotificationServiceEditor - initialized"); }

std::optional<std::int32_t> NotificationServiceEditor::Create(Notification& notification) {
  engine::Log::Info("Create notification: " + notification.Message + " TIME: " + notification.Time.ToIsoString());
  // Stored before the increment, so the notification and the returned value carry the same id.
  notification.NotificationId = IdMaker;
  return IdMaker++;
}

void NotificationServiceEditor::CancelAllScheduledNotifications() {
  engine::Log::Info("All notification has been deleted");
}

void NotificationServiceEditor::CancelScheduledNotification(std::int32_t id) {
  engine::Log::Info("Delete notification " + std::to_string(id));
}

}  // namespace online
