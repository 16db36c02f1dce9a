#pragma once

#include "engine/android_bridge.h"
#include "online/notifications/i_notification_service.h"

namespace online {

// Hands reminders to the device's notification plug-in through the Android bridge. One plug-in object, made
// with the current activity at Init, serves every later call; it keeps values set by earlier calls, so each
// Create sets only what its notification has.
class NotificationAndroidService final : public INotificationService {
 public:
  static constexpr const char* kPluginClass = "com.zervworks.localnotifications.LocalNotificationService";

  void Init() override;
  std::optional<std::int32_t> Create(Notification& notification) override;
  void CancelAllScheduledNotifications() override;
  void CancelScheduledNotification(std::int32_t id) override;

  // Milliseconds from 1970-01-01 UTC to the moment (a moment without kind taken as local), rounded half to
  // even.
  static std::int64_t UnixMilliseconds(const core::DateTime& time);

 private:
  engine::BridgeObject _notification;
  engine::BridgeObject _activity;
};

}  // namespace online
