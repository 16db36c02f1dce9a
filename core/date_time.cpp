#include "core/date_time.h"

#include <ctime>

#include "core/errors.h"

namespace core {
namespace {

constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";

// Days from 0001-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int year, int month, int day) {
  int y = month <= 2 ? year - 1 : year;
  int era = y / 400;
  int yoe = y - era * 400;
  int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Days from 0000-03-01, shifted to 0001-01-01.
  return static_cast<std::int64_t>(era) * 146097 + doe - 306;
}

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentError("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
  if (fileTime < 0 || fileTime > MaxTicks - FileTimeOffset) throw ArgumentError("Not a valid Win32 FileTime.");
  return DateTime(fileTime + FileTimeOffset, DateTimeKind::Utc);
}

std::int64_t DateTime::ToFileTimeUtc() const {
  std::int64_t ticks = kind_ == DateTimeKind::Utc ? ticks_ : ToUniversalTime().ticks_;
  if (ticks < FileTimeOffset) throw ArgumentError("Not a valid Win32 FileTime.");
  return ticks - FileTimeOffset;
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond));
  std::tm local{};
  localtime_r(&seconds, &local);
  std::int64_t ticks = ticks_ + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
  if (ticks < 0) ticks = 0;
  if (ticks > MaxTicks) ticks = MaxTicks;
  return DateTime(ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  std::tm local{};
  auto [year, month, day] = ToCivil();
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = Hour();
  local.tm_min = Minute();
  local.tm_sec = Second();
  local.tm_isdst = -1;
  std::time_t seconds = std::mktime(&local);
  std::int64_t ticks = static_cast<std::int64_t>(seconds) * TimeSpan::TicksPerSecond + UnixEpochTicks +
                       ticks_ % TimeSpan::TicksPerSecond;
  if (ticks < 0) ticks = 0;
  if (ticks > MaxTicks) ticks = MaxTicks;
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::Add(TimeSpan span) const {
  if ((span.Ticks() > 0 && ticks_ > MaxTicks - span.Ticks()) || (span.Ticks() < 0 && ticks_ < -span.Ticks()))
    throw ArgumentError(kUnrepresentable);
  return DateTime(ticks_ + span.Ticks(), kind_);
}

DateTime DateTime::AddDays(std::int64_t days) const {
  if (days > MaxTicks / TimeSpan::TicksPerDay || days < -(MaxTicks / TimeSpan::TicksPerDay))
    throw ArgumentError(kUnrepresentable);
  return Add(TimeSpan(days * TimeSpan::TicksPerDay));
}

DateTime::Civil DateTime::ToCivil() const {
  // Inverse of DaysFromCivil.
  std::int64_t z = ticks_ / TimeSpan::TicksPerDay + 306;
  std::int64_t era = z / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }

}  // namespace core
