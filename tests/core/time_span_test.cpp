#include "core/time_span.h"

#include <gtest/gtest.h>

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
  for (const auto& c : cases) EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
}

TEST(TimeSpanTest, RejectsMalformedAndOutOfRangeText) {
  for (const char* text : {"", "1.5", "1:", ":30", "1:30:", "a:b", "1:30:00.", "1::30", "--1:00"})
    EXPECT_THROW(TimeSpan::Parse(text), FormatError) << text;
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
  EXPECT_EQ(span.ToString(), "1.12:05:07.2500000");
  EXPECT_EQ(TimeSpan(0, 1, 30, 0).ToString(), "01:30:00");
  EXPECT_EQ(TimeSpan(-TimeSpan::TicksPerHour).ToString(), "-01:00:00");
  EXPECT_THROW(TimeSpan(2147483647, 0, 0, 0), OverflowError);
}

}  // namespace
}  // namespace core
