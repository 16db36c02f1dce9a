/*
 * Tests of the daily quest refresh. QuestTimer works out the next moment with its Hour and Minute.
 * Once activated, it either raises OnUpdateQuests at once or hands the handlers to the runtime
 * timer for that moment. Time stands still until a test moves the stepped clock, and a scheduled
 * refresh fires during timer->Update(), so the tests move the clock first and then update.
 */
#include "app/time/quest_timer.h"

#include <gtest/gtest.h>

#include "core/di/container.h"
#include "core/errors.h"
#include "engine/delegate.h"
#include "time_fixture.h"

namespace app {
namespace {

using testing::Utc;

class QuestTimerTest : public ::testing::Test {
 protected:
  // The runtime timer is a singleton, so the one the tests update is the one QuestTimer schedules
  // on. The members have their initial values before this body runs, so the clock can be
  // registered here.
  QuestTimerTest() {
    container.RegisterInstance<ICurrentTimeProvider>(clock);
    container.RegisterSingleton<IRuntimeTimer, RuntimeTimer>();
    container.RegisterType<QuestTimer>();
    timer = container.Resolve<IRuntimeTimer>();
  }

  std::shared_ptr<QuestTimer> Make(int hour, int minute) {
    auto quests = container.Resolve<QuestTimer>();
    quests->Hour = hour;
    quests->Minute = minute;
    return quests;
  }

  void OnUpdate() { ++updates; }
  engine::Delegate<void()> Counter() { return engine::MakeDelegate<QuestTimerTest>(this, &QuestTimerTest::OnUpdate); }

  // Starting at noon puts a 04:00 refresh on the next day and a 13:00 refresh one hour ahead.
  std::shared_ptr<testing::SteppedClock> clock = std::make_shared<testing::SteppedClock>(Utc(2024, 5, 1, 12));
  core::di::Container container;
  std::shared_ptr<IRuntimeTimer> timer;
  int updates = 0;
};

// The refresh must lie strictly ahead to count as today's. At 03:59:59.999 the answer is 04:00
// today, but at 04:00:00.000 it is already tomorrow's. The last rows carry that extra day across a
// year's end and into a leap day.
TEST_F(QuestTimerTest, TheNextRefreshIsTodayWhileStillAheadElseTomorrow) {
  struct Case {
    core::DateTime now;
    int hour, minute;
    core::DateTime next;
  };
  const Case cases[] = {
      {Utc(2024, 5, 1, 3, 59), 4, 0, core::DateTime(2024, 5, 1, 4, 0, 0)},
      {Utc(2024, 5, 1, 3, 59, 59, 999), 4, 0, core::DateTime(2024, 5, 1, 4, 0, 0)},
      {Utc(2024, 5, 1, 4, 0), 4, 0, core::DateTime(2024, 5, 2, 4, 0, 0)},
      {Utc(2024, 5, 1, 4, 0, 0, 1), 4, 0, core::DateTime(2024, 5, 2, 4, 0, 0)},
      {Utc(2024, 5, 1, 23, 59, 30), 0, 0, core::DateTime(2024, 5, 2, 0, 0, 0)},
      {Utc(2024, 5, 2, 0, 0), 0, 0, core::DateTime(2024, 5, 3, 0, 0, 0)},
      {Utc(2024, 5, 2, 0, 0, 1), 23, 59, core::DateTime(2024, 5, 2, 23, 59, 0)},
      {Utc(2024, 12, 31, 22, 0), 21, 30, core::DateTime(2025, 1, 1, 21, 30, 0)},
      {Utc(2024, 2, 28, 18, 0), 6, 15, core::DateTime(2024, 2, 29, 6, 15, 0)},
  };
  for (const Case& c : cases) {
    clock->Set(c.now);
    const core::DateTime next = Make(c.hour, c.minute)->UpdateTime();
    EXPECT_EQ(next.ToIsoString(), c.next.ToIsoString()) << c.now.ToIsoString() << " " << c.hour << ":" << c.minute;
    // The clock gives UTC moments, yet the result carries no kind. The expected values are built
    // without one for that reason.
    EXPECT_EQ(next.Kind(), core::DateTimeKind::Unspecified);
  }
}

// Hours run from 0 to 23 and minutes from 0 to 59, and the pairs lie just outside each end.
TEST_F(QuestTimerTest, ATimeOfDayOutOfRangeIsARangeError) {
  for (auto [hour, minute] : {std::pair{24, 0}, {-1, 0}, {4, 60}, {4, -1}})
    EXPECT_THROW(Make(hour, minute)->UpdateTime(), core::ArgumentError) << hour << ":" << minute;
}

TEST_F(QuestTimerTest, AWholeDaySinceTheLastUpdateRaisesAtOnce) {
  auto quests = Make(4, 0);
  quests->OnUpdateQuests += Counter();
  // Exactly 24 hours is already enough. The handlers run inside this call, and no timer is left
  // behind for later updates.
  quests->ActivateGenerator(clock->CurrentTimeUtc() - core::TimeSpan::FromHours(24));
  EXPECT_EQ(updates, 1);
  clock->Advance(core::TimeSpan::FromDays(2));
  timer->Update();
  EXPECT_EQ(updates, 1) << "nothing was scheduled";
}

TEST_F(QuestTimerTest, LessThanADayAgoSchedulesTheHandlersForTheNextRefresh) {
  auto quests = Make(4, 0);
  quests->OnUpdateQuests += Counter();
  // One minute short of a day, so nothing is raised now and the handlers wait for 04:00 on 2 May.
  quests->ActivateGenerator(clock->CurrentTimeUtc() - core::TimeSpan(23, 59, 0));
  EXPECT_EQ(updates, 0);

  clock->Set(Utc(2024, 5, 2, 4, 0));
  timer->Update();
  EXPECT_EQ(updates, 0) << "due at 04:00 tomorrow, fired only after it";
  clock->Set(Utc(2024, 5, 2, 4, 0, 0, 1));
  timer->Update();
  EXPECT_EQ(updates, 1);
}

TEST_F(QuestTimerTest, StopGeneratorCancelsTheTimerOfTheCurrentHandlers) {
  // Due at 13:00 today, so the day added below would fire it had it not been cancelled.
  auto quests = Make(13, 0);
  quests->OnUpdateQuests += Counter();
  quests->ActivateGenerator(clock->CurrentTimeUtc());
  quests->StopGenerator();
  clock->Advance(core::TimeSpan::FromDays(1));
  timer->Update();
  EXPECT_EQ(updates, 0);

  // The timer is keyed by the handlers it was set with: after another subscription, stopping no longer finds it.
  int late = 0;
  quests->ActivateGenerator(clock->CurrentTimeUtc());
  quests->OnUpdateQuests += [&late] { ++late; };
  // The handler list is now longer than the one the timer was set with, so this stop matches
  // nothing and the timer stays pending with the counter alone.
  quests->StopGenerator();
  clock->Advance(core::TimeSpan::FromDays(1));
  timer->Update();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(late, 0) << "the timer calls the handlers it was set with";
}

}  // namespace
}  // namespace app
