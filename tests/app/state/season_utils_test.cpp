/*
 * Tests of a weekly season window: where its nearest start or end lies before or after now, and
 * whether now falls inside it. Now is the device clock, so a test that depends on the moment pins
 * it with a ScopedDeviceClock first. Fixed examples cover the ordinary answers, the moment on a
 * border and refused input. A table of moments then compares GetBorderTime with WalkedBorder,
 * which reads the same clock, so both calls must run under one pinned moment.
 */
#include "app/state/season_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/log.h"
#include "tests/app/state/walked_border.h"

namespace app {
namespace {

using Border = SeasonUtils::Border;

// The window is open from Monday 10:00 to Sunday 22:00, which leaves twelve hours a week closed,
// across the night from Sunday to Monday.
Season MondayToSunday() {
  Season s;
  s.StartDay = core::DayOfWeek::Monday;
  s.StartTime = core::TimeSpan(10, 0, 0);
  s.EndDay = core::DayOfWeek::Sunday;
  s.EndTime = core::TimeSpan(22, 0, 0);
  return s;
}

// The borders keep what lies below a millisecond. The 500 ms are walked off, but the 42 extra
// ticks of 100 ns stay, which gives the .0000042 at the end of each expected text.
TEST(SeasonUtilsTest, BordersWalkFromTheDeviceClock) {
  // Wednesday 2024-05-01 12:00:00.5 UTC, with a sub-millisecond remainder.
  core::ScopedDeviceClock clock(
      core::DateTime(core::DateTime(2024, 5, 1, 12, 0, 0, 500).Ticks() + 42, core::DateTimeKind::Utc),
      core::TimeSpan());
  const Season season = MondayToSunday();
  struct Case {
    Border border;
    const char* moment;
  };
  // From Wednesday 1 May the next end (Sunday the 5th) comes before the next start (Monday the
  // 6th), as it must while the season is on.
  const Case cases[] = {
      {Border::NextStart, "2024-05-06T10:00:00.0000042Z"},
      {Border::NextEnd, "2024-05-05T22:00:00.0000042Z"},
      {Border::PrevStart, "2024-04-29T10:00:00.0000042Z"},
      {Border::PrevEnd, "2024-04-28T22:00:00.0000042Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeasonUtils::GetSeasonBorder(&season, c.border).ToIsoString(), c.moment) << core::ToInt(c.border);
  }
  EXPECT_TRUE(SeasonUtils::IsSeasonOn(&season));
  EXPECT_FALSE(SeasonUtils::IsSeasonOn(nullptr));
  // Without a season the answer is the far end of time, not an error.
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(nullptr, Border::NextEnd), core::DateTime::MaxValue());
}

// Both directions accept a distance of zero: at Monday 10:00 exactly, the previous and the next
// start are the same moment.
TEST(SeasonUtilsTest, AMomentOnTheBorderIsItsOwnBorderAndAWindowCanBeOff) {
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 6, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  Season season = MondayToSunday();
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(&season, Border::PrevStart).ToIsoString(), "2024-05-06T10:00:00Z");
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(&season, Border::NextStart).ToIsoString(), "2024-05-06T10:00:00Z");
  // Monday 10:00 to Monday 09:00 leaves one hour a week off.
  season.EndDay = core::DayOfWeek::Monday;
  // Start and end now share a weekday, and the end has the earlier time of day, so the window
  // wraps round almost the whole week.
  season.EndTime = core::TimeSpan(9, 0, 0);
  clock.Set(core::DateTime(2024, 5, 6, 10, 1, 0, 0, core::DateTimeKind::Utc));
  EXPECT_TRUE(SeasonUtils::IsSeasonOn(&season));
  // Monday 09:30 lies in the one closed hour, between the end at 09:00 and the start at 10:00.
  clock.Set(core::DateTime(2024, 5, 6, 9, 30, 0, 0, core::DateTimeKind::Utc));
  EXPECT_FALSE(SeasonUtils::IsSeasonOn(&season));
}

// An hour of -1 or a weekday of 7 matches no real moment, so a step-by-step search for it would
// not end. Such input gets MaxValue and one logged error per call.
TEST(SeasonUtilsTest, ABorderTheWalkCanNeverReachIsRefused) {
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 12, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  engine::LogCapture log;
  EXPECT_EQ(SeasonUtils::GetBorderTime(-core::TimeSpan(1, 0, 0), core::DayOfWeek::Monday, Border::NextEnd),
            core::DateTime::MaxValue());
  EXPECT_EQ(SeasonUtils::GetBorderTime(core::TimeSpan(1, 0, 0), static_cast<core::DayOfWeek>(7), Border::PrevEnd),
            core::DateTime::MaxValue());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  // More than a day: only the hours and minutes components count.
  EXPECT_EQ(SeasonUtils::GetBorderTime(core::TimeSpan::FromDays(1) + core::TimeSpan(13, 0, 0),
                                       core::DayOfWeek::Wednesday, Border::NextStart)
                .ToIsoString(),
            "2024-05-01T13:00:00Z");
}

using testing::WalkedBorder;

// A border is computed directly here and also found by stepping, and the two must agree to the
// tick, leftover ticks included.
TEST(SeasonUtilsTest, TheClosedFormStopsWhereTheWalkDoesOverATableOfMoments) {
  const std::int64_t moments[] = {
      core::DateTime(2024, 6, 22, 12, 0, 0, 0).Ticks(),        // a whole minute
      core::DateTime(2024, 6, 21, 18, 0, 0, 0).Ticks(),        // on a border
      core::DateTime(2024, 6, 21, 17, 59, 59, 999).Ticks(),    // just before it
      core::DateTime(2024, 6, 23, 20, 0, 0, 1).Ticks() + 7,    // just after one, below a millisecond too
      core::DateTime(2024, 12, 31, 23, 59, 30, 250).Ticks(),   // across the year
      core::DateTime(2028, 2, 29, 0, 0, 0, 500).Ticks() + 3,   // a leap day
      core::DateTime(2026, 3, 1, 6, 7, 8, 9).Ticks(),
  };
  // The 12:00:30 entry has a seconds part, which the walk ignores as it matches hours and minutes
  // alone. From Saturday 12:00:00, the first moment in the table, that border is the moment
  // itself.
  const std::pair<core::TimeSpan, core::DayOfWeek> borders[] = {
      {core::TimeSpan(18, 0, 0), core::DayOfWeek::Friday},    {core::TimeSpan(20, 0, 0), core::DayOfWeek::Sunday},
      {core::TimeSpan(0, 0, 0), core::DayOfWeek::Sunday},     {core::TimeSpan(23, 59, 0), core::DayOfWeek::Saturday},
      {core::TimeSpan(12, 0, 30), core::DayOfWeek::Saturday}, {core::TimeSpan(6, 7, 0), core::DayOfWeek::Sunday},
  };
  for (std::int64_t ticks : moments) {
    core::ScopedDeviceClock clock(core::DateTime(ticks, core::DateTimeKind::Utc), core::TimeSpan());
    for (const auto& [time, day] : borders)
      for (Border border : {Border::PrevStart, Border::PrevEnd, Border::NextStart, Border::NextEnd})
        EXPECT_EQ(SeasonUtils::GetBorderTime(time, day, border), WalkedBorder(time, day, border))
            << core::DateTime(ticks).ToIsoString() << " " << time.ToString() << " " << core::EnumToString(day)
            << " border " << core::ToInt(border);
  }
}

// WalkedBorder takes its direction from GetTimeStep, so the signs are also checked here on their
// own, without the oracle.
TEST(SeasonUtilsTest, StepsAndStarts) {
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::PrevStart), -1);
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::PrevEnd), -1);
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::NextEnd), 1);
  EXPECT_TRUE(SeasonUtils::IsBorderStart(Border::NextStart));
  EXPECT_FALSE(SeasonUtils::IsBorderStart(Border::PrevEnd));
}

}  // namespace
}  // namespace app
