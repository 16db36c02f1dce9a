#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/enum_info.h"
#include "core/errors.h"
#include "core/time_span.h"

namespace core {

#define GLIMMER_DAY_OF_WEEK(X) \
  X(Sunday, 0) X(Monday, 1) X(Tuesday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5) X(Saturday, 6)
GLIMMER_ENUM(DayOfWeek, GLIMMER_DAY_OF_WEEK)

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// A moment in ticks of 100 ns since 0001-01-01T00:00:00, with the kind of clock it was read from. Comparisons
// and differences use the ticks only, as clock readings; the kind only matters for text and conversions.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Ticks at 1601-01-01 00:00, where file times start.
  static constexpr std::int64_t FileTimeOffset = 504'911'232'000'000'000;
  // Ticks at 1970-01-01 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // The zero date-time: 0001-01-01T00:00:00, no kind.
  constexpr DateTime() = default;
  // ArgumentError when the ticks are outside 0..MaxTicks.
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
      throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
  // ArgumentError on a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

  // A file time (100 ns since 1601-01-01 UTC) as a UTC moment; ArgumentError when it is negative or too large.
  static DateTime FromFileTimeUtc(std::int64_t fileTime);
  // The file time of this moment (a local or unspecified moment is converted to UTC first).
  std::int64_t ToFileTimeUtc() const;

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  core::DayOfWeek DayOfWeek() const { return static_cast<core::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

  // ArgumentError when the result leaves 0001-01-01 .. 9999-12-31.
  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(std::int64_t ms) const { return AddUnits(ms, TimeSpan::TicksPerMillisecond); }
  DateTime AddSeconds(std::int64_t s) const { return AddUnits(s, TimeSpan::TicksPerSecond); }
  DateTime AddMinutes(std::int64_t m) const { return AddUnits(m, TimeSpan::TicksPerMinute); }
  DateTime AddHours(std::int64_t h) const { return AddUnits(h, TimeSpan::TicksPerHour); }
  DateTime AddDays(std::int64_t d) const { return AddUnits(d, TimeSpan::TicksPerDay); }

  // Conversions through the device's time zone (DeviceClock); an unspecified moment counts as local for
  // ToUniversalTime and as UTC for ToLocalTime.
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
  DateTime AddUnits(std::int64_t value, std::int64_t ticksPerUnit) const;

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

}  // namespace core
