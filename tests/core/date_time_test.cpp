#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/errors.h"

namespace core {
namespace {

// Pins the process time zone (a POSIX rule, so no zone database is needed) for one test.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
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

TEST(DateTimeTest, CivilFieldsRoundTrip) {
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
  EXPECT_THROW(DateTime(1900, 2, 29), ArgumentError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentError);
}

TEST(DateTimeTest, AddDaysAndItsRange) {
  EXPECT_EQ(DateTime(1900, 1, 1).AddDays(59), DateTime(1900, 3, 1));
  EXPECT_EQ(DateTime(1900, 1, 1).AddDays(-1), DateTime(1899, 12, 31));
  EXPECT_THROW(DateTime(1900, 1, 1).AddDays(3'000'000), ArgumentError);
  EXPECT_THROW(DateTime(1900, 1, 1).AddDays(-700'000), ArgumentError);
}

TEST(DateTimeTest, FileTimesAndLocalTime) {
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
  EXPECT_THROW(DateTime::FromFileTimeUtc(DateTime::MaxTicks), ArgumentError);
}

}  // namespace
}  // namespace core
