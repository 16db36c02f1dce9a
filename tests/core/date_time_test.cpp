/*
 * Checks date arithmetic on 100-nanosecond ticks counted from 0001-01-01, ISO text in both
 * directions, file times, and the conversion between UTC and local time. Local time depends on
 * process-wide state, which the tests pin in two ways: ScopedDeviceClock fixes both the current
 * time and the offset, while ScopedTimeZone sets TZ so that the C library's zone rules apply. Both
 * are scope objects, so they have to be created before the first conversion and stay alive until
 * the last one.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "core/errors.h"

namespace core {
namespace {

// Pins the process time zone (a POSIX rule, so no zone database is needed) for one test.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned. An
    // unset TZ leaves previous_ empty, which differs from a TZ set to "".
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    // The C library picks up a changed TZ only through tzset; localtime_r, for one, need not look
    // at the variable again.
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// 739,006 whole days of 864,000,000,000 ticks each. Since day 0 is a Monday and 739,006 leaves 2
// when divided by 7, the weekday below is Wednesday.
constexpr std::int64_t kTicksOf2024_05_01 = 638'501'184'000'000'000;

TEST(DateTimeTest, ComponentsAndWeekday) {
  DateTime d(2024, 5, 1, 13, 20, 30, 250, DateTimeKind::Utc);
  EXPECT_EQ(d.Date().Ticks(), kTicksOf2024_05_01);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 5);
  EXPECT_EQ(d.Day(), 1);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 20);
  EXPECT_EQ(d.Second(), 30);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Wednesday);
  EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2000, 2, 29, 0, 0, 0).AddDays(1).Month(), 3);
  EXPECT_THROW(DateTime(2023, 2, 29, 0, 0, 0), ArgumentError);
  EXPECT_THROW(DateTime::MaxValue().AddMilliseconds(1), ArgumentError);
  EXPECT_THROW(DateTime().AddSeconds(-1), ArgumentError);
}

TEST(DateTimeTest, IsoTextCarriesFractionAndKind) {
  // The offset must be pinned because the Local case prints it: +03:00 comes from this clock and
  // not from the value.
  ScopedDeviceClock clock(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
  struct Case {
    DateTime value;
    const char* text;
  };
  // Trailing zeros of the fraction are dropped and a zero fraction is left out: 5,000,000 ticks
  // are half a second and print as .5, while 1,234,567 ticks need all seven digits.
  const Case cases[] = {
      {DateTime(), "0001-01-01T00:00:00"},
      {DateTime(2024, 5, 1, 13, 20, 30, 0, DateTimeKind::Utc), "2024-05-01T13:20:30Z"},
      {DateTime(kTicksOf2024_05_01 + 1234567, DateTimeKind::Utc), "2024-05-01T00:00:00.1234567Z"},
      {DateTime(kTicksOf2024_05_01 + 5'000'000, DateTimeKind::Unspecified), "2024-05-01T00:00:00.5"},
      {DateTime(2024, 5, 1, 16, 20, 30, 0, DateTimeKind::Local), "2024-05-01T16:20:30+03:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    auto back = DateTime::ParseIso(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    // Ticks and kind are compared separately, so the suffix (Z, an offset or none) has to restore
    // the kind too.
    EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
  }
}

TEST(DateTimeTest, AnOffsetFromAnotherZoneBecomesDeviceLocalTime) {
  ScopedDeviceClock clock(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
  // 10:00 at -02:30 is 12:30 UTC, and the pinned +3 hours make it 15:30 local. The offset in the
  // text is used for the conversion and then lost.
  auto parsed = DateTime::ParseIso("2024-05-01T10:00:00-02:30");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  EXPECT_EQ(parsed->ToIsoString(), "2024-05-01T15:30:00+03:00");
  EXPECT_EQ(parsed->ToUniversalTime().ToIsoString(), "2024-05-01T12:30:00Z");
}

TEST(DateTimeTest, RefusesMalformedIsoText) {
  // Eight fraction digits are finer than one tick. The last entry is well formed, but its UTC time
  // would be 0000-12-31T23:00, before tick 0.
  const char* bad[] = {"",
                       "2024-05-01",
                       "2024-05-01 10:00:00",
                       "2024-13-01T10:00:00",
                       "2024-02-30T10:00:00",
                       "2024-05-01T24:00:00",
                       "2024-05-01T10:00:00.",
                       "2024-05-01T10:00:00.12345678",
                       "2024-05-01T10:00:00Zjunk",
                       "2024-05-01T10:00:00+3:00",
                       "0001-01-01T00:00:00+01:00"};
  for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
}

TEST(DeviceClockTest, ScopedClockNestsAndAdvances) {
  ScopedDeviceClock outer(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan());
  {
    ScopedDeviceClock inner(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(-5));
    // 90 minutes after midnight UTC is 01:30; five hours less gives 20:30 on the last day of the
    // previous year.
    inner.Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(DeviceClock::UtcNow().ToIsoString(), "2030-01-01T01:30:00Z");
    EXPECT_EQ(DeviceClock::Now().ToIsoString(), "2029-12-31T20:30:00-05:00");
  }
  // The end of the inner scope brings back the outer clock, untouched by the inner Advance.
  EXPECT_EQ(DeviceClock::UtcNow().ToIsoString(), "2024-05-01T00:00:00Z");
}

TEST(DateTimeTest, CivilFieldsRoundTrip) {
  // The first and last rows are the ends of the supported range; the others sit around leap days,
  // a century year and the Unix epoch.
  struct Case {
    int y, m, d, h, mi, s;
  } cases[] = {{1, 1, 1, 0, 0, 0}, {1899, 12, 31, 0, 0, 0}, {1900, 3, 1, 12, 30, 15}, {2000, 2, 29, 23, 59, 59},
               {1970, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}};
  for (const auto& c : cases) {
    DateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(1601, 1, 1).Ticks(), DateTime::FileTimeOffset);
  // 1900 is divisible by 100 but not by 400, so it has no 29 February, unlike 2000.
  EXPECT_THROW(DateTime(1900, 2, 29), ArgumentError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentError);
}

TEST(DateTimeTest, AddDaysAndItsRange) {
  // January has 31 days and February 1900 has 28, so 59 days lead exactly to 1 March.
  EXPECT_EQ(DateTime(1900, 1, 1).AddDays(59), DateTime(1900, 3, 1));
  EXPECT_EQ(DateTime(1900, 1, 1).AddDays(-1), DateTime(1899, 12, 31));
  // 1900-01-01 is day 693,595, so going back 700,000 days falls below day 0, and 3,000,000 days
  // forward passes the year 9999.
  EXPECT_THROW(DateTime(1900, 1, 1).AddDays(3'000'000), ArgumentError);
  EXPECT_THROW(DateTime(1900, 1, 1).AddDays(-700'000), ArgumentError);
}

TEST(DateTimeTest, OutOfRangeTicksAndFieldsAreRefused) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(DateTime(DateTime::MaxTicks), DateTime::MaxValue());
  EXPECT_THROW(DateTime(-1), ArgumentError);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1, DateTimeKind::Utc), ArgumentError);
  EXPECT_THROW(DateTime(2024, 5, 1, 0, 0, 0, 1000), ArgumentError);
  EXPECT_THROW(DateTime(2024, 5, 1, 24, 0, 0), ArgumentError);
  // Counts whose tick product would not fit are refused, not wrapped.
  EXPECT_THROW(DateTime().AddMilliseconds(kMax), ArgumentError);
  // These counts overflow 64 bits once multiplied by the ticks per unit, so a range check on the
  // sum alone would come too late.
  EXPECT_THROW(DateTime::MaxValue().AddSeconds(kMin), ArgumentError);
  EXPECT_THROW(DateTime().AddMinutes(kMax / 2), ArgumentError);
  EXPECT_THROW(DateTime().AddHours(kMax), ArgumentError);
  EXPECT_EQ(DateTime(2024, 5, 1).AddHours(-24), DateTime(2024, 4, 30));
}

TEST(DateTimeTest, FileTimesAndLocalTime) {
  // POSIX rules give the hours to add to local time to reach UTC, so XST-3 lies three hours ahead
  // of UTC, and 06:07 UTC becomes 09:07.
  ScopedTimeZone zone("XST-3");
  DateTime utc(2024, 3, 5, 6, 7, 0, DateTimeKind::Utc);
  std::int64_t fileTime = utc.ToFileTimeUtc();
  EXPECT_EQ(DateTime::FromFileTimeUtc(fileTime), utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Hour(), 9);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToFileTimeUtc(), fileTime);
  EXPECT_THROW(DateTime::FromFileTimeUtc(-1), ArgumentError);
  // File times count from 1601, so MaxTicks is in range as a number but exceeds the last date once
  // the offset from year 1 is added.
  EXPECT_THROW(DateTime::FromFileTimeUtc(DateTime::MaxTicks), ArgumentError);
}


// The offset of a local wall time in a zone with summer time, including the hour that is skipped in spring
// and the hour that is shown twice in autumn, where the answer must stay the C library's own.
TEST(DeviceClockTest, TheOffsetOfALocalTimeFollowsTheZonesChanges) {
  // One hour ahead of UTC in winter and two in summer. The change falls on the last Sunday of
  // March at 02:00 (the default hour) and on the last Sunday of October at 03:00 summer time.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const auto hours = [](int h) { return TimeSpan::FromSeconds(h * 3600); };
  // Reads the wall time once as if it were UTC and once through mktime; the difference is the
  // offset. Noon on 15 January gives 12:00 - 11:00 = 1 hour. Seconds are not passed on, so the
  // cases must fall on whole minutes.
  const auto libraryOffset = [](const DateTime& wall) {
    std::tm parts{};
    parts.tm_year = wall.Year() - 1900;
    parts.tm_mon = wall.Month() - 1;
    parts.tm_mday = wall.Day();
    parts.tm_hour = wall.Hour();
    parts.tm_min = wall.Minute();
    // A negative value makes mktime decide by itself whether summer time applies.
    parts.tm_isdst = -1;
    const std::time_t t = std::mktime(&parts);
    const std::int64_t wallSeconds = (wall.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return TimeSpan::FromSeconds(wallSeconds - static_cast<std::int64_t>(t));
  };
  struct Case {
    DateTime wall;
    std::optional<TimeSpan> expected;  // empty: the C library's answer (a skipped or repeated wall time)
  };
  // On 29 March the times from 02:00 up to 03:00 do not exist, and on 25 October they occur twice;
  // the cases stand on both sides of each gap as well as inside it.
  const Case cases[] = {
      {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local), hours(1)},
      {DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local), hours(2)},
      {DateTime(2026, 3, 29, 1, 59, 0, DateTimeKind::Local), hours(1)},
      {DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local), std::nullopt},
      {DateTime(2026, 3, 29, 3, 0, 0, DateTimeKind::Local), hours(2)},
      {DateTime(2026, 3, 29, 7, 0, 0, DateTimeKind::Local), hours(2)},
      {DateTime(2026, 10, 25, 1, 30, 0, DateTimeKind::Local), hours(2)},
      {DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local), std::nullopt},
      {DateTime(2026, 10, 25, 3, 0, 0, DateTimeKind::Local), hours(1)},
      {DateTime(2026, 10, 24, 22, 0, 0, DateTimeKind::Local), hours(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall.ToIsoString());
    EXPECT_EQ(DeviceClock::OffsetAtLocal(c.wall), c.expected.value_or(libraryOffset(c.wall)));
  }
}

}  // namespace
}  // namespace core
