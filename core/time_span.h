#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A duration in ticks of 100 ns.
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
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

  // "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;

  // "[ws][-]{ d | [d.]hh:mm[:ss[.fraction]] }[ws]" with hours 0-23, minutes and seconds 0-59 and a fraction
  // of 1 to 7 digits. FormatError for malformed text, OverflowError for a component out of its range.
  static TimeSpan Parse(std::string_view text);
  static std::optional<TimeSpan> TryParse(std::string_view text);

  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }

 private:
  static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

  std::int64_t ticks_ = 0;
};

}  // namespace core
