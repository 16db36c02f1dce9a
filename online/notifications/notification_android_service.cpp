/*
 * Translates a Notification into calls on a Java plug-in object and reads back the id it assigns.
 * Init must come first: it obtains the activity and the object that the other methods pass to the
 * bridge. Create works on that object, while the two cancel methods are static calls that need
 * only the activity.
 */
#include "online/notifications/notification_android_service.h"

#include <string>

#include "core/time_span.h"

namespace online {

void NotificationAndroidService::Init() {
  _activity = engine::AndroidBridge::CurrentActivity();
  _notification = engine::AndroidBridge::NewObject(kPluginClass, {_activity});
}

std::optional<std::int32_t> NotificationAndroidService::Create(Notification& notification) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"setTitle", &notification.Title},         {"setMessage", &notification.Message},
      {"setSound", &notification.Sound},         {"setIconSmall", &notification.IconSmall},
      {"setIconLarge", &notification.IconLarge},
  };
  // An empty text makes no call at all, rather than passing an empty string to the plug-in.
  for (const auto& [method, text] : texts)
    if (!text->empty()) engine::AndroidBridge::Call(_notification, method, {*text});
  if (notification.Time.Ticks() != 0)
    engine::AndroidBridge::Call(_notification, "setTime", {UnixMilliseconds(notification.Time)});
  const std::optional<int> id = engine::AndroidBridge::Call(_notification, "create");
  // On refusal NotificationId keeps its former value; it is written only once there is an id.
  if (!id) return std::nullopt;
  notification.NotificationId = *id;
  return *id;
}

void NotificationAndroidService::CancelAllScheduledNotifications() {
  engine::AndroidBridge::CallStatic(kPluginClass, "cancelAllScheduledNotifications", {_activity});
}

void NotificationAndroidService::CancelScheduledNotification(std::int32_t id) {
  engine::AndroidBridge::CallStatic(kPluginClass, "cancelScheduledNotification",
                                    {_activity, static_cast<std::int64_t>(id)});
}

std::int64_t NotificationAndroidService::UnixMilliseconds(const core::DateTime& time) {
  const core::DateTime utc = time.Kind() == core::DateTimeKind::Utc ? time : time.ToUniversalTime();
  const std::int64_t ticks = utc.Ticks() - core::DateTime::UnixEpochTicks;
  constexpr std::int64_t kPerMs = core::TimeSpan::TicksPerMillisecond;
  // Floor division, then half to even on the remainder.
  std::int64_t ms = ticks / kPerMs;
  std::int64_t rest = ticks % kPerMs;
  // C++ division truncates toward zero, so moments before 1970 need this step: -1.25 ms splits
  // into -1 and -0.25, then becomes -2 and 0.75.
  if (rest < 0) {
    rest += kPerMs;
    --ms;
  }
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
  // Comparing with != 0 also catches negative odd values, whose remainder is -1.
  if (rest * 2 > kPerMs || (rest * 2 == kPerMs && ms % 2 != 0)) ++ms;
  return ms;
}

}  // namespace online
