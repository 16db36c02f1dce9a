/*
 * Does calendar arithmetic on a count of 100-nanosecond ticks since 0001-01-01 and supplies the
 * clock and zone offset it depends on. Construction and parsing check the fields and turn them
 * into ticks, while the date getters and ToIsoString turn whole days back into a civil date.
 * Conversions between local time and UTC ask DeviceClock, which answers from the current
 * ScopedDeviceClock if there is one and from the system otherwise. That override is a single
 * static pointer, so nested scopes must end in reverse order of creation.
 */
#include "core/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace core {
namespace {

constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadFileTime = "Not a valid Win32 FileTime.";

// Returns a reference so that the scope's constructor and destructor can assign through it. Null
// means the system clock and zone are in use.
ScopedDeviceClock*& CurrentOverride() {
  static ScopedDeviceClock* current = nullptr;
  return current;
}

// Days since 0001-01-01 of a proleptic Gregorian date (year 1..9999).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last and spares the month formula a leap
  // case. January and February belong to the year before: 0001-01-01 becomes y = 0 with doy = 306,
  // and 306 - 306 gives day 0.
  y -= m <= 2;
  const std::int64_t era = y / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // era/doe count from 0000-03-01; 0001-01-01 is 306 days after it.
  return era * 146097 + doe - 306;
}

struct Civil {
  int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
  // Undoes DaysFromCivil by shifting back to the count from 0000-03-01. Plain division is enough
  // because days is not negative for a date in the supported years.
  std::int64_t z = days + 306;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out the leap days so that dividing by 365 gives a year from 0 to 399. The
  // last term matters only on day 146096, the leap day that ends the era, which would otherwise
  // land in year 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp runs from 0 for March to 11 for February, so 10 and 11 wrap to January and February, and
  // the next line moves those to the following civil year.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds down where C++ division rounds toward zero, so one tick before the Unix epoch falls in
// second -1 and not in second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

// Fills the buffer from the right, padding with zeros and dropping digits beyond width. The value
// must not be negative, and width must not exceed the 20-byte buffer.
void AppendDigits(std::string& out, std::int64_t value, int width) {
  char buffer[20];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(width));
}

// Accepts exactly width digits, with no sign or space. After a failure value may hold part of a
// number, so use it only when the result is true.
bool ReadDigits(std::string_view text, std::size_t pos, int width, int& value) {
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  value = 0;
  for (int i = 0; i < width; ++i) {
    char c = text[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Takes the ticks within a second: 5000 is padded to 0005000 and trimmed to .0005. Returning early
// on zero also guarantees a nonzero digit that stops the trimming loop.
void AppendFraction(std::string& out, std::int64_t fraction) {
  if (fraction == 0) return;
  std::string digits;
  AppendDigits(digits, fraction, 7);
  while (digits.back() == '0') digits.pop_back();
  out += '.';
  out += digits;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // The month is checked before DaysInMonth is called, since it indexes an array by month.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentError("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999) throw ArgumentError("Millisecond must be between 0 and 999.");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
  // The upper limit has the offset subtracted so that the sum is formed only once it is known to
  // fit.
  if (fileTime < 0 || fileTime > MaxTicks - FileTimeOffset) throw ArgumentError(kBadFileTime);
  return DateTime(fileTime + FileTimeOffset, DateTimeKind::Utc);
}

std::int64_t DateTime::ToFileTimeUtc() const {
  // An Unspecified value is converted too, as if it were local time.
  std::int64_t ticks = kind_ == DateTimeKind::Utc ? ticks_ : ToUniversalTime().ticks_;
  if (ticks < FileTimeOffset) throw ArgumentError(kBadFileTime);
  return ticks - FileTimeOffset;
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

DateTime DateTime::Add(TimeSpan span) const {
  const std::int64_t delta = span.Ticks();
  // The span is compared with the room left on its side before the sum is formed. The result keeps
  // this value's kind.
  if ((delta > 0 && ticks_ > MaxTicks - delta) || (delta < 0 && ticks_ < -delta)) throw ArgumentError(kUnrepresentable);
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::AddUnits(std::int64_t value, std::int64_t ticksPerUnit) const {
  // Beyond the whole calendar in either direction; checked first so that the product cannot overflow.
  if (value > MaxTicks / ticksPerUnit || value < -(MaxTicks / ticksPerUnit)) throw ArgumentError(kUnrepresentable);
  return Add(TimeSpan(value * ticksPerUnit));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // Unspecified is read as local time here but as UTC in ToLocalTime. A result past either end of
  // the calendar is pinned to that end, where Add would throw.
  return DateTime(ClampTicks(ticks_ - DeviceClock::OffsetAtLocal(*this).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + DeviceClock::OffsetAtUtc(*this).Ticks()), DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
  std::string out;
  // The longest form has 19 characters up to the seconds, 8 for the fraction and 6 for the offset.
  out.reserve(33);
  const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
  AppendDigits(out, c.year, 4);
  out += '-';
  AppendDigits(out, c.month, 2);
  out += '-';
  AppendDigits(out, c.day, 2);
  out += 'T';
  AppendDigits(out, Hour(), 2);
  out += ':';
  AppendDigits(out, Minute(), 2);
  out += ':';
  AppendDigits(out, Second(), 2);
  AppendFraction(out, ticks_ % TimeSpan::TicksPerSecond);
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    // Sign and size are written separately, so -330 minutes becomes -05:30. An Unspecified value
    // gets no suffix at all, which ParseIso reads back as Unspecified.
    std::int64_t minutes = DeviceClock::OffsetAtLocal(*this).Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    AppendDigits(out, minutes / 60, 2);
    out += ':';
    AppendDigits(out, minutes % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int y, mo, d, h, mi, s;
  // The length test comes first because the separators are then read at fixed positions.
  if (text.size() < 19 || !ReadDigits(text, 0, 4, y) || text[4] != '-' || !ReadDigits(text, 5, 2, mo) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, d) || text[10] != 'T' || !ReadDigits(text, 11, 2, h) ||
      text[13] != ':' || !ReadDigits(text, 14, 2, mi) || text[16] != ':' || !ReadDigits(text, 17, 2, s)) {
    return std::nullopt;
  }
  // ReadDigits lets through only digits, so the lower limits matter just for year, month and day,
  // where zero is invalid.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
    return std::nullopt;
  }
  std::int64_t ticks = DaysFromCivil(y, mo, d) * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour +
                       mi * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond;
  std::size_t pos = 19;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::int64_t fraction = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // An eighth digit is finer than a tick, so the text is refused and not rounded.
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Scales the digits to ticks: .25 is read as 25 and multiplied by ten five times, giving
    // 2500000.
    for (; digits < 7; ++digits) fraction *= 10;
    ticks += fraction;
  }
  if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
  int oh, om;
  // The suffix must be exactly six characters, checked before the colon is read at its fixed
  // place.
  if ((text[pos] != '+' && text[pos] != '-') || text.size() != pos + 6 || !ReadDigits(text, pos + 1, 2, oh) ||
      text[pos + 3] != ':' || !ReadDigits(text, pos + 4, 2, om) || oh > 14 || om > 59) {
    return std::nullopt;
  }
  std::int64_t offset = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
  if (text[pos] == '-') offset = -offset;
  // 12:00:00+02:00 is 10:00:00 in UTC. The result is then expressed in the device's zone, so the
  // offset written in the text is not kept.
  const std::int64_t utc = ticks - offset;
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

DateTime DeviceClock::UtcNow() {
  // The time of an override stands still for as long as that override is current.
  if (auto* fixed = CurrentOverride()) return fixed->utcNow_;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DeviceClock::Now() { return UtcNow().ToLocalTime(); }

namespace {
// The device zone's offset in seconds at a moment given in seconds since the Unix epoch.
std::int64_t ZoneOffsetSeconds(std::int64_t unixSeconds) {
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A moment that the library cannot convert counts as having offset zero.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}
}  // namespace

TimeSpan DeviceClock::OffsetAtUtc(DateTime utc) {
  if (auto* fixed = CurrentOverride()) return fixed->offset_;
  // Only the ticks are used, so the caller must pass a UTC time whatever its kind says.
  return TimeSpan::FromSeconds(ZoneOffsetSeconds(FloorDiv(utc.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond)));
}

TimeSpan DeviceClock::OffsetAtLocal(DateTime local) {
  if (auto* fixed = CurrentOverride()) return fixed->offset_;
  const std::int64_t wallSeconds = FloorDiv(local.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  // mktime looks at the zone file on every call, which made a save with many local dates spend most of its
  // time in the kernel. Away from a change of offset the answer is the offset at the one UTC moment that
  // shows this wall time; only near a change (a gap or a repeated hour) is mktime asked.
  const std::int64_t guess = ZoneOffsetSeconds(wallSeconds);
  // The guess was looked up as if the wall time were UTC. For 12:00 in a zone two hours ahead it
  // is 7200, which makes the candidate 10:00 UTC. It stands only if the offset is the same there
  // and six hours to either side.
  const std::int64_t utcSeconds = wallSeconds - guess;
  constexpr std::int64_t kMargin = 6 * 3600;
  if (ZoneOffsetSeconds(utcSeconds) == guess && ZoneOffsetSeconds(utcSeconds - kMargin) == guess &&
      ZoneOffsetSeconds(utcSeconds + kMargin) == guess) {
    return TimeSpan::FromSeconds(guess);
  }
  std::tm parts{};
  const Civil c = CivilFromDays(local.Ticks() / TimeSpan::TicksPerDay);
  parts.tm_year = c.year - 1900;
  parts.tm_mon = c.month - 1;
  parts.tm_mday = c.day;
  parts.tm_hour = local.Hour();
  parts.tm_min = local.Minute();
  parts.tm_sec = local.Second();
  // A negative value asks mktime to work out for itself whether daylight saving applies.
  parts.tm_isdst = -1;
  const std::time_t t = std::mktime(&parts);
  // When mktime reports failure, the offset is looked up as if the wall time were UTC.
  if (t == static_cast<std::time_t>(-1)) return OffsetAtUtc(DateTime(local.Ticks(), DateTimeKind::Utc));
  // The offset is wall time minus UTC, both in seconds, so it is positive east of Greenwich.
  return TimeSpan::FromSeconds(wallSeconds - static_cast<std::int64_t>(t));
}

// The given time is taken as UTC whatever its kind. The override in force is saved before the body
// replaces it, which is what lets scopes nest.
ScopedDeviceClock::ScopedDeviceClock(DateTime utcNow, TimeSpan localOffset)
    : utcNow_(utcNow.Ticks(), DateTimeKind::Utc), offset_(localOffset), previous_(CurrentOverride()) {
  CurrentOverride() = this;
}

// Puts back the override saved at construction. Ending an outer scope before an inner one would
// later make a destroyed object current again.
ScopedDeviceClock::~ScopedDeviceClock() { CurrentOverride() = previous_; }

}  // namespace core
