#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/state/enum_info.h"

namespace app {

#define GLIMMER_DAY_OF_WEEK(X) \
  X(Sunday, 0) X(Monday, 1) X(Tuesday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5) X(Saturday, 6)
GLIMMER_ENUM(DayOfWeek, GLIMMER_DAY_OF_WEEK)

// A signed duration in ticks of 100 ns.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

  static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * TicksPerSecond); }
  static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan(m * TicksPerMinute); }
  static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * TicksPerHour); }
  static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan(d * TicksPerDay); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components, each carrying the sign of the whole span.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

  // "[-][d.]hh:mm:ss[.fffffff]"; a time of day reads "hh:mm:ss".
  std::string ToString() const;
  static std::optional<TimeSpan> Parse(std::string_view text);

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }

 private:
  std::int64_t ticks_ = 0;
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// A moment in ticks of 100 ns since 0001-01-01T00:00:00, with the kind of clock it was read from. Comparisons
// and differences use the ticks only, as clock readings; the kind only matters for text and conversions.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  // The zero date-time: 0001-01-01T00:00:00, no kind.
  constexpr DateTime() = default;
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  // Fails (std::out_of_range) on a date or time that does not exist.
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  app::DayOfWeek DayOfWeek() const {
    return static_cast<app::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
  }
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

  // Fail (std::out_of_range) when the result leaves 0001-01-01 .. 9999-12-31.
  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(std::int64_t ms) const { return Add(TimeSpan(ms * TimeSpan::TicksPerMillisecond)); }
  DateTime AddSeconds(std::int64_t s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(std::int64_t m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(std::int64_t h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(std::int64_t d) const { return Add(TimeSpan::FromDays(d)); }

  // Conversions through the device's time zone; an unspecified moment counts as local for ToUniversalTime
  // and as UTC for ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // "yyyy-MM-ddTHH:mm:ss", ".fffffff" without trailing zeros when there is a fraction, then "Z" for UTC, the
  // device's offset "+hh:mm" for local time, nothing without kind.
  std::string ToIsoString() const;
  // Reads that form back with its kind; a moment with an offset becomes local time of the device.
  static std::optional<DateTime> ParseIso(std::string_view text);

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
  friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Add(-b); }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The device's own wall clock and time zone (not the game clock). Tests replace it with ScopedDeviceClock.
class DeviceClock {
 public:
  static DateTime UtcNow();
  static DateTime Now();
  // Offset of the device zone from UTC at a UTC moment, and for a local wall-clock time.
  static TimeSpan OffsetAtUtc(DateTime utc);
  static TimeSpan OffsetAtLocal(DateTime local);
};

// Installs a fixed device clock and zone offset while it lives; nests.
class ScopedDeviceClock {
 public:
  ScopedDeviceClock(DateTime utcNow, TimeSpan localOffset);
  ~ScopedDeviceClock();
  ScopedDeviceClock(const ScopedDeviceClock&) = delete;
  ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

  void Set(DateTime utcNow) { utcNow_ = DateTime(utcNow.Ticks(), DateTimeKind::Utc); }
  void Advance(TimeSpan span) { utcNow_ = utcNow_ + span; }

 private:
  friend class DeviceClock;
  DateTime utcNow_;
  TimeSpan offset_;
  ScopedDeviceClock* previous_;
};

}  // namespace app
