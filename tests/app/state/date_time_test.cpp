/*
 * Checks the date, time span and device clock types: calendar parts and range limits, the ISO and
 * span texts in both directions, and the replaceable clock. Local times depend on the device's
 * offset, so tests that use them first install a ScopedDeviceClock with a fixed one; its
 * destructor brings the previous clock back.
 */
#include "app/state/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app {
namespace {

// Ticks are 100 ns long and count from 0001-01-01. This is 739,006 days of 864,000,000,000 ticks.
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
  // A default value is tick zero, 0001-01-01, which is a Monday.
  EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);
  // 2000 is divisible by 400 and so is a leap year; 29 February exists and the next day is in
  // March. 2023 has no such day, so the constructor throws.
  EXPECT_EQ(DateTime(2000, 2, 29, 0, 0, 0).AddDays(1).Month(), 3);
  EXPECT_THROW(DateTime(2023, 2, 29, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddMilliseconds(1), std::out_of_range);
  EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
}

TEST(DateTimeTest, IsoTextCarriesFractionAndKind) {
  // Local text carries the device's offset, so without a fixed +03:00 the last case would depend
  // on the machine.
  ScopedDeviceClock clock(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
  struct Case {
    DateTime value;
    const char* text;
  };
  // Trailing zeros of the fraction are dropped: 5,000,000 ticks are half a second and give ".5",
  // while 1,234,567 ticks need all seven digits. The suffix carries the kind: "Z" for UTC, an
  // offset for local, nothing for unspecified.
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
    EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
  }
}

TEST(DateTimeTest, AnOffsetFromAnotherZoneBecomesDeviceLocalTime) {
  ScopedDeviceClock clock(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
  // 10:00 at -02:30 is 12:30 UTC, which is 15:30 on a device at +03:00. The original offset is not
  // kept.
  auto parsed = DateTime::ParseIso("2024-05-01T10:00:00-02:30");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  EXPECT_EQ(parsed->ToIsoString(), "2024-05-01T15:30:00+03:00");
  EXPECT_EQ(parsed->ToUniversalTime().ToIsoString(), "2024-05-01T12:30:00Z");
}

TEST(DateTimeTest, RefusesMalformedIsoText) {
  // Eight fraction digits are finer than a tick. The last text is well formed, but its UTC time
  // would fall an hour before the smallest date.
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

TEST(TimeSpanTest, TextForm) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Days stand before a dot, so 25 hours are "1.01:00:00", and five ticks show as ".0000005".
  const Case cases[] = {
      {TimeSpan(10, 0, 0), "10:00:00"},
      {TimeSpan(22, 5, 9), "22:05:09"},
      {TimeSpan::FromDays(1) + TimeSpan(1, 0, 0), "1.01:00:00"},
      {-TimeSpan(0, 30, 0), "-00:30:00"},
      {TimeSpan(TimeSpan::TicksPerSecond + 5), "00:00:01.0000005"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.ToString(), c.text);
    auto back = TimeSpan::Parse(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.span) << c.text;
  }
  // Hours above 23 have to be written as days, and the seconds cannot be left out.
  EXPECT_FALSE(TimeSpan::Parse("25:00:00").has_value());
  EXPECT_FALSE(TimeSpan::Parse("10:00").has_value());
}

TEST(DeviceClockTest, ScopedClockNestsAndAdvances) {
  ScopedDeviceClock outer(DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan());
  {
    ScopedDeviceClock inner(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(-5));
    inner.Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(DeviceClock::UtcNow().ToIsoString(), "2030-01-01T01:30:00Z");
    // 01:30 UTC less five hours is 20:30 on the day before, which here is also the year before.
    EXPECT_EQ(DeviceClock::Now().ToIsoString(), "2029-12-31T20:30:00-05:00");
  }
  // Advancing the inner clock has not moved the outer one.
  EXPECT_EQ(DeviceClock::UtcNow().ToIsoString(), "2024-05-01T00:00:00Z");
}

}  // namespace
}  // namespace app
