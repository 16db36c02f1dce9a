/*
 * Checks the reminder service from the shift out of the quiet hours to the calls that reach the
 * scheduler behind it. On an add, the service cancels an earlier reminder of the same text id,
 * hands the new one to the scheduler and keeps the returned number for a later cancel. The tests
 * run this over the Android scheduler, whose plug-in calls the bridge records, over one that
 * refuses, and over one that only logs. Where a service is used, OnInjected comes first, since it
 * initializes the scheduler and clears what was scheduled before.
 */
#include "online/notifications/notifications_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/android_bridge.h"
#include "engine/log.h"
#include "online/notifications/notification_android_service.h"
#include "online/notifications/notification_service_editor.h"

namespace online {
namespace {

using core::DateTime;
using core::DateTimeKind;
using engine::AndroidBridge;
using engine::BridgeCall;
using engine::BridgeObject;

// The quiet hours run from 22:00 inclusive to 10:00 exclusive. From 22:00 on, a reminder moves to
// 10:00 of the next day, which may be in the next month; from midnight on, to 10:00 of the same
// day. Minutes and fractions of a second are dropped and whole seconds stay: 23:59:59.900 becomes
// 10:00:59.
TEST(QuietHoursTest, RemindersDueAtNightMoveToTenKeepingTheirSeconds) {
  struct Case {
    DateTime due;
    DateTime shown;
  };
  const Case cases[] = {
      {DateTime(2026, 5, 1, 21, 59, 30), DateTime(2026, 5, 1, 21, 59, 30)},
      {DateTime(2026, 5, 1, 22, 0, 5), DateTime(2026, 5, 2, 10, 0, 5)},
      {DateTime(2026, 5, 31, 23, 59, 59, 900), DateTime(2026, 6, 1, 10, 0, 59)},
      {DateTime(2026, 5, 1, 3, 15, 42), DateTime(2026, 5, 1, 10, 0, 42)},
      {DateTime(2026, 5, 1, 0, 0, 0), DateTime(2026, 5, 1, 10, 0, 0)},
      {DateTime(2026, 5, 1, 10, 0, 0), DateTime(2026, 5, 1, 10, 0, 0)},
      {DateTime(2026, 5, 1, 10, 0, 0, DateTimeKind::Local), DateTime(2026, 5, 1, 10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due.ToIsoString());
    Notification notification;
    notification.Time = c.due;
    NotificationsService::SetTimeByMuteSettings(notification);
    EXPECT_EQ(notification.Time, c.shown);
    // Equality of two times ignores their kind, so the kind needs its own check. Cases that do not
    // move are left out.
    if (c.due != c.shown) EXPECT_EQ(notification.Time.Kind(), DateTimeKind::Unspecified) << "a moved time is local";
  }
}

// A millisecond is 10000 ticks, so 5000, 15000 and 25000 are exact halves: 0.5 goes to 0, 1.5 to 2
// and 2.5 to 2. A single tick past the half, as in 5001, rounds away from zero, and times before
// the epoch mirror those after it.
TEST(AndroidNotificationsTest, UnixMillisecondsRoundHalfToEven) {
  const DateTime epoch(DateTime::UnixEpochTicks, DateTimeKind::Utc);
  struct Case {
    std::int64_t ticks;
    std::int64_t ms;
  };
  const Case cases[] = {{0, 0},         {4999, 0},   {5000, 0},   {5001, 1},  {15000, 2},
                        {25000, 2},     {-5000, 0},  {-15000, -2}, {-5001, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(NotificationAndroidService::UnixMilliseconds(DateTime(epoch.Ticks() + c.ticks, DateTimeKind::Utc)),
              c.ms);
  }
  // From here on the device is at UTC+3, so 12:00 local is 09:00 UTC, the moment the expected
  // number stands for.
  core::ScopedDeviceClock zone(DateTime(2026, 5, 1, 9, 0, 0, DateTimeKind::Utc), core::TimeSpan::FromHours(3));
  EXPECT_EQ(NotificationAndroidService::UnixMilliseconds(DateTime(2026, 5, 1, 12, 0, 0)), 1777626000000)
      << "a time without kind is local";
  EXPECT_EQ(NotificationAndroidService::UnixMilliseconds(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Local)),
            1777626000000);
}

class AndroidNotificationsServiceTest : public ::testing::Test {
 protected:
  // The bridge's record is static and shared by all tests in the process. Clearing it on both
  // sides lets a test count its calls from zero and leaves none for the next.
  AndroidNotificationsServiceTest() { AndroidBridge::Reset(); }
  ~AndroidNotificationsServiceTest() override { AndroidBridge::Reset(); }

  // Leaves title, sound and icons unset, so only the message and the time have something to pass
  // on.
  static Notification At(DateTime time, std::string message) {
    Notification notification;
    notification.Message = std::move(message);
    notification.Time = time;
    return notification;
  }

  core::ScopedDeviceClock zone_{DateTime(2026, 5, 1, 9, 0, 0, DateTimeKind::Utc), core::TimeSpan::FromHours(3)};
};

TEST_F(AndroidNotificationsServiceTest, SchedulesThroughThePluginAndReplacesAReminderOfTheSameId) {
  NotificationsService service(std::make_unique<NotificationAndroidService>());
  service.OnInjected();
  const BridgeObject activity = AndroidBridge::CurrentActivity();
  const std::string plugin = NotificationAndroidService::kPluginClass;
  // Starting makes exactly two calls: the plug-in object is constructed, then older reminders are
  // cancelled. The second carries an empty object because it is made on the class, not on the
  // instance.
  ASSERT_EQ(AndroidBridge::Calls().size(), 2u);
  // The instance made at the start; the expectations below require that both reminders go through
  // this same one.
  const BridgeObject object = AndroidBridge::Calls()[0].object;
  EXPECT_EQ(AndroidBridge::Calls()[0], (BridgeCall{plugin, object, "<init>", {activity}}));
  EXPECT_EQ(AndroidBridge::Calls()[1], (BridgeCall{plugin, BridgeObject{}, "cancelAllScheduledNotifications", {activity}}));

  // 12:00:00 local at UTC+3 is 09:00 UTC; 23:30 local moves to the next day's 10:00:00.
  service.AddNotification(At(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Local), "Come back"), "DailyQuestUpdate");
  service.AddNotification(At(DateTime(2026, 5, 1, 23, 30, 0, DateTimeKind::Local), "Later"), "DailyQuestUpdate");
  // The first delete cancels the second reminder, number 1. The repeated delete and the one for an
  // id never added make no call, which is why the expected list ends with a single cancel.
  service.DeleteNotification("DailyQuestUpdate");
  service.DeleteNotification("DailyQuestUpdate");
  service.DeleteNotification("Unlock_UL_Forest");

  // The old reminder is cancelled before the new one is set up. The second time is 10:00 local the
  // next day, 07:00 UTC, which is 22 hours after the first at 09:00 UTC.
  const std::vector<BridgeCall> expected = {
      {plugin, object, "setMessage", {std::string("Come back")}},
      {plugin, object, "setTime", {std::int64_t{1777626000000}}},
      {plugin, object, "create", {}},
      {plugin, BridgeObject{}, "cancelScheduledNotification", {activity, std::int64_t{0}}},
      {plugin, object, "setMessage", {std::string("Later")}},
      {plugin, object, "setTime", {std::int64_t{1777626000000 + 22 * 3600 * 1000LL}}},
      {plugin, object, "create", {}},
      {plugin, BridgeObject{}, "cancelScheduledNotification", {activity, std::int64_t{1}}},
  };
  // Skips the two calls made at the start, which are checked above.
  EXPECT_EQ(std::vector<BridgeCall>(AndroidBridge::Calls().begin() + 2, AndroidBridge::Calls().end()), expected);
  EXPECT_FALSE(service.IsScheduled("DailyQuestUpdate"));
}

TEST_F(AndroidNotificationsServiceTest, SetsOnlyWhatTheNotificationHas) {
  NotificationAndroidService android;
  android.Init();
  // A default DateTime is the zero moment and stands for no time given.
  Notification full = At(DateTime(), "m");
  full.Title = "t";
  full.Sound = "s";
  full.IconSmall = "i";
  full.IconLarge = "I";
  // The number is both returned and written into the notification passed in.
  ASSERT_EQ(android.Create(full), 0);
  EXPECT_EQ(full.NotificationId, 0);
  std::vector<std::string> methods;
  for (const BridgeCall& call : AndroidBridge::Calls()) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"<init>", "setTitle", "setMessage", "setSound", "setIconSmall",
                                               "setIconLarge", "create"}))
      << "no setTime for the zero moment";
}

// A scheduler that refuses, as a plug-in that throws.
class RefusingScheduler final : public INotificationService {
 public:
  int cancels = 0;
  void Init() override {}
  std::optional<std::int32_t> Create(Notification&) override { return std::nullopt; }
  void CancelAllScheduledNotifications() override {}
  void CancelScheduledNotification(std::int32_t) override { ++cancels; }
};

TEST(NotificationsServiceTest, ARefusedOrUnplaceableReminderIsLoggedAndNotKept) {
  auto scheduler = std::make_unique<RefusingScheduler>();
  // Taken before the move: the service then owns the scheduler, and the reference stays valid
  // while the service lives.
  RefusingScheduler& refusing = *scheduler;
  NotificationsService service(std::move(scheduler));
  service.OnInjected();
  engine::LogCapture log;
  Notification notification;
  notification.Time = DateTime(2026, 5, 1, 12, 0, 0);
  service.AddNotification(notification, "CoolDownQuest_Q1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Notifications] Can't schedule CoolDownQuest_Q1"));
  EXPECT_FALSE(service.IsScheduled("CoolDownQuest_Q1"));
  // Nothing was kept for this id, so the delete must not reach the scheduler.
  service.DeleteNotification("CoolDownQuest_Q1");
  EXPECT_EQ(refusing.cancels, 0);

  // This scheduler accepts what it is given, so here the failure comes from the time itself: 23:00
  // on the last day of year 9999 has no next morning to move to.
  NotificationsService editor(std::make_unique<NotificationServiceEditor>());
  editor.OnInjected();
  notification.Time = DateTime(9999, 12, 31, 23, 0, 0);
  editor.AddNotification(notification, "Upgrade_UP_Attic_Attic");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Notifications] Can't schedule Upgrade_UP_Attic_Attic"))
      << "a night reminder on the calendar's last day cannot move to the next morning";
  EXPECT_FALSE(editor.IsScheduled("Upgrade_UP_Attic_Attic"));
}

TEST(NotificationsServiceTest, WithoutADeviceTheLoggingSchedulerServes) {
  // With the bridge reset there is no device, and a service built without a scheduler of its own
  // picks the logging one.
  AndroidBridge::Reset();
  engine::LogCapture log;
  NotificationsService service;
  service.OnInjected();
  Notification notification;
  notification.Message = "Come back";
  notification.Time = DateTime(2026, 5, 1, 23, 10, 7);
  service.AddNotification(notification, "CoolDownQuest_Q1");
  service.AddNotification(notification, "CoolDownQuest_Q1");
  // The second add under the same id logs the deletion of number 0 before it creates the
  // replacement, the same order as on a device.
  EXPECT_EQ(log.Messages(engine::LogLevel::Info),
            (std::vector<std::string>{"NotificationServiceEditor - initialized", "All notification has been deleted",
                                      "Create notification: Come back TIME: 2026-05-02T10:00:07",
                                      "Delete notification 0",
                                      "Create notification: Come back TIME: 2026-05-02T10:00:07"}));
  EXPECT_TRUE(AndroidBridge::Calls().empty()) << "no plug-in without a device";
}

}  // namespace
}  // namespace online
