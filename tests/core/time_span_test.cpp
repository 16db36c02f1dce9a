/*
 * Covers TimeSpan as a signed count of ticks, ten million to the second: building it from
 * components or units, and turning it into text and back. Parse is lenient and tells malformed
 * text (FormatError) from numbers out of range (OverflowError). TryParseExact takes only the shape
 * that ToString writes and gives nullopt for the rest.
 */
#include "core/time_span.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/errors.h"

namespace core {
namespace {

TEST(TimeSpanTest, ParsesTheTextForm) {
  struct Case {
    const char* text;
    TimeSpan span;
  } cases[] = {
      {"01:30:00", TimeSpan(0, 1, 30, 0)},
      {"1:30", TimeSpan(0, 1, 30, 0)},
      {"2.03:04:05", TimeSpan(2, 3, 4, 5)},
      {"-1.00:00:01", TimeSpan(-TimeSpan(1, 0, 0, 1).Ticks())},
      {" 00:00:01.5 ", TimeSpan(0, 0, 0, 1, 500)},
      {"00:00:00.0000001", TimeSpan(1)},
      {"3", TimeSpan(3, 0, 0, 0)},
  };
  // A lone number counts days, while two parts are hours and minutes, so "3" is three days and
  // "1:30" is ninety minutes.
  for (const auto& c : cases) EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
}

TEST(TimeSpanTest, RejectsMalformedAndOutOfRangeText) {
  for (const char* text : {"", "1.5", "1:", ":30", "1:30:", "a:b", "1:30:00.", "1::30", "--1:00"})
    EXPECT_THROW(TimeSpan::Parse(text), FormatError) << text;
  // These are well formed but too large: an hour of 24, eight fraction digits, or more ticks than
  // 64 bits hold. The limit lies within day 10675199, at about 02:48, so the end of that day is
  // already too late.
  for (const char* text : {"24:00", "1:60", "1:00:60", "00:00:00.12345678", "10675200", "10675199.23:59:59.9999999"})
    EXPECT_THROW(TimeSpan::Parse(text), OverflowError) << text;
  EXPECT_EQ(TimeSpan::TryParse("x"), std::nullopt);
}

TEST(TimeSpanTest, ComponentsAndText) {
  TimeSpan span(1, 12, 5, 7, 250);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 12);
  EXPECT_EQ(span.Minutes(), 5);
  EXPECT_EQ(span.Seconds(), 7);
  EXPECT_EQ(span.Milliseconds(), 250);
  // The fraction is written with seven digits, and is left out when it is zero.
  EXPECT_EQ(span.ToString(), "1.12:05:07.2500000");
  EXPECT_EQ(TimeSpan(0, 1, 30, 0).ToString(), "01:30:00");
  EXPECT_EQ(TimeSpan(-TimeSpan::TicksPerHour).ToString(), "-01:00:00");
  EXPECT_THROW(TimeSpan(2147483647, 0, 0, 0), OverflowError);
}

TEST(TimeSpanTest, ExactFormRoundTrips) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Three constructor arguments are hours, minutes and seconds; a fourth one puts days in front.
  const Case cases[] = {
      {TimeSpan(10, 0, 0), "10:00:00"},
      {TimeSpan(22, 5, 9), "22:05:09"},
      {TimeSpan::FromDays(1) + TimeSpan(1, 0, 0), "1.01:00:00"},
      {-TimeSpan(0, 30, 0), "-00:30:00"},
      {TimeSpan(TimeSpan::TicksPerSecond + 5), "00:00:01.0000005"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.ToString(), c.text);
    auto back = TimeSpan::TryParseExact(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.span) << c.text;
  }
  EXPECT_FALSE(TimeSpan::TryParseExact("25:00:00").has_value());
  EXPECT_FALSE(TimeSpan::TryParseExact("10:00").has_value());
}

TEST(TimeSpanTest, ExactFormRefusesWhatOnlyTheLenientFormTakes) {
  for (const char* text : {"3", "1:30:00", "01:5:00", " 01:00:00", "01:00:00 ", "1.1:00:00", "000000001.00:00:00"}) {
    EXPECT_FALSE(TimeSpan::TryParseExact(text).has_value()) << text;
    EXPECT_TRUE(TimeSpan::TryParse(text).has_value()) << text;
  }
  // More days than the ticks can hold.
  EXPECT_FALSE(TimeSpan::TryParseExact("99999999.00:00:00").has_value());
}

TEST(TimeSpanTest, WholeUnitsAreExactAndFractionalOnesRound) {
  EXPECT_EQ(TimeSpan::FromSeconds(5).Ticks(), 5 * TimeSpan::TicksPerSecond);
  // This is 8.64e18 ticks, just below the 64-bit limit of about 9.22e18.
  EXPECT_EQ(TimeSpan::FromDays(std::int64_t{10'000'000}).Ticks(), 10'000'000 * TimeSpan::TicksPerDay);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromHours(-0.5), -TimeSpan(0, 30, 0));
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<std::int64_t>::max()), OverflowError);
  // Converted to a signed number this value would become -1 day, so it has to be refused before
  // that.
  EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<std::uint64_t>::max()), OverflowError);
  EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowError);
  EXPECT_THROW(TimeSpan(2147483647, 0, 0), OverflowError);
}

}  // namespace
}  // namespace core
