#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"

namespace core {

// A signed duration in ticks of 100 ns.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // OverflowError when the total does not fit.
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(TotalTicks(days, hours, minutes, seconds, milliseconds)) {}

  // Whole units are exact; fractional ones are rounded to the nearest tick. OverflowError when the span does
  // not fit.
  template <std::integral T>
  static constexpr TimeSpan FromDays(T days) { return FromWhole(days, TicksPerDay); }
  template <std::integral T>
  static constexpr TimeSpan FromHours(T hours) { return FromWhole(hours, TicksPerHour); }
  template <std::integral T>
  static constexpr TimeSpan FromMinutes(T minutes) { return FromWhole(minutes, TicksPerMinute); }
  template <std::integral T>
  static constexpr TimeSpan FromSeconds(T seconds) { return FromWhole(seconds, TicksPerSecond); }
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components, each carrying the sign of the whole span.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

  // "[-][d.]hh:mm:ss[.fffffff]"; a time of day reads "hh:mm:ss".
  std::string ToString() const;

  // "[ws][-]{ d | [d.]hh:mm[:ss[.fraction]] }[ws]" with hours 0-23, minutes and seconds 0-59 and a fraction
  // of 1 to 7 digits. FormatError for malformed text, OverflowError for a component out of its range.
  static TimeSpan Parse(std::string_view text);
  static std::optional<TimeSpan> TryParse(std::string_view text);
  // Only the form ToString writes, "[-][d.]hh:mm:ss[.fraction]" with two-digit fields and no white space.
  static std::optional<TimeSpan> TryParseExact(std::string_view text);

  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }

 private:
  static constexpr const char* TooLong = "TimeSpan overflowed because the duration is too long.";

  static constexpr std::int64_t TotalTicks(int days, int hours, int minutes, int seconds, int milliseconds) {
    constexpr std::int64_t maxMilliseconds = std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond;
    std::int64_t totalMs = (static_cast<std::int64_t>(days) * 3600 * 24 + static_cast<std::int64_t>(hours) * 3600 +
                            static_cast<std::int64_t>(minutes) * 60 + seconds) *
                               1000 +
                           milliseconds;
    if (totalMs > maxMilliseconds || totalMs < -maxMilliseconds) throw OverflowError(TooLong);
    return totalMs * TicksPerMillisecond;
  }

  template <std::integral T>
  static constexpr TimeSpan FromWhole(T value, std::int64_t ticksPerUnit) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    if (!std::in_range<std::int64_t>(value) || static_cast<std::int64_t>(value) > max / ticksPerUnit ||
        static_cast<std::int64_t>(value) < -(max / ticksPerUnit)) {
      throw OverflowError(TooLong);
    }
    return TimeSpan(static_cast<std::int64_t>(value) * ticksPerUnit);
  }

  static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

  std::int64_t ticks_ = 0;
};

}  // namespace core
