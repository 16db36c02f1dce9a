#include "app/state/season_utils.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace app {
namespace {

using Border = SeasonUtils::Border;

Season MondayToSunday() {
  Season s;
  s.StartDay = core::DayOfWeek::Monday;
  s.StartTime = core::TimeSpan(10, 0, 0);
  s.EndDay = core::DayOfWeek::Sunday;
  s.EndTime = core::TimeSpan(22, 0, 0);
  return s;
}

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
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(nullptr, Border::NextEnd), core::DateTime::MaxValue());
}

TEST(SeasonUtilsTest, AMomentOnTheBorderIsItsOwnBorderAndAWindowCanBeOff) {
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 6, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  Season season = MondayToSunday();
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(&season, Border::PrevStart).ToIsoString(), "2024-05-06T10:00:00Z");
  EXPECT_EQ(SeasonUtils::GetSeasonBorder(&season, Border::NextStart).ToIsoString(), "2024-05-06T10:00:00Z");
  // Monday 10:00 to Monday 09:00 leaves one hour a week off.
  season.EndDay = core::DayOfWeek::Monday;
  season.EndTime = core::TimeSpan(9, 0, 0);
  clock.Set(core::DateTime(2024, 5, 6, 10, 1, 0, 0, core::DateTimeKind::Utc));
  EXPECT_TRUE(SeasonUtils::IsSeasonOn(&season));
  clock.Set(core::DateTime(2024, 5, 6, 9, 30, 0, 0, core::DateTimeKind::Utc));
  EXPECT_FALSE(SeasonUtils::IsSeasonOn(&season));
}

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

TEST(SeasonUtilsTest, StepsAndStarts) {
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::PrevStart), -1);
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::PrevEnd), -1);
  EXPECT_EQ(SeasonUtils::GetTimeStep(Border::NextEnd), 1);
  EXPECT_TRUE(SeasonUtils::IsBorderStart(Border::NextStart));
  EXPECT_FALSE(SeasonUtils::IsBorderStart(Border::PrevEnd));
}

}  // namespace
}  // namespace app
