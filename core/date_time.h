#pragma once

#include <compare>
#include <cstdint>

#include "core/time_span.h"

namespace core {

enum class DateTimeKind { Unspecified, Utc, Local };

// A moment in ticks of 100 ns since 0001-01-01 00:00, with the kind of clock it is read on. Equality and
// order compare the ticks only.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Ticks at 1601-01-01 00:00, where file times start.
  static constexpr std::int64_t FileTimeOffset = 504'911'232'000'000'000;
  // Ticks at 1970-01-01 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // ArgumentError when the ticks are outside 0..MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // ArgumentError when the fields do not name a moment.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // A file time (100 ns since 1601-01-01 UTC) as a UTC moment; ArgumentError when it is negative or too large.
  static DateTime FromFileTimeUtc(std::int64_t fileTime);
  // The file time of this moment (a local or unspecified moment is converted to UTC first).
  std::int64_t ToFileTimeUtc() const;

  // Conversions through the process time zone (TZ); an unspecified moment counts as UTC for ToLocalTime and
  // as local for ToUniversalTime.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  DateTime Add(TimeSpan span) const;
  // ArgumentError when the result is outside the representable range.
  DateTime AddDays(std::int64_t days) const;

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  struct Civil {
    int year, month, day;
  };
  Civil ToCivil() const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace core
