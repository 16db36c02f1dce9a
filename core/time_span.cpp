/*
 * Converts time spans to and from text, and fractional units to ticks. One parser, ParseImpl,
 * serves the lenient and the exact forms: it eats a view from the front, gathers the fields and
 * joins them into ticks at the end. It reports a status, which Parse turns into exceptions and the
 * Try forms into an empty result.
 */
#include "core/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/errors.h"
#include "core/number_text.h"

namespace core {
namespace {

// Malformed and out-of-range input are kept apart because Parse throws a different error for each.
enum class Status { Ok, Format, Overflow };

// Reads an unsigned run of digits; false when there is none.
bool ReadDigitRun(std::string_view& text, std::string_view& digits) {
  // On success the digits are cut from the front of text; on failure text is left as it was.
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0) return false;
  digits = text.substr(0, n);
  text.remove_prefix(n);
  return true;
}

// `width` 0 takes any number of digits; otherwise exactly that many.
Status ReadNumber(std::string_view& text, std::int64_t limit, std::int64_t& value, std::size_t width = 0) {
  std::string_view digits;
  // A wrong width is a format failure and is tested before the range, so in exact mode "024" hours
  // is malformed while "24" overflows.
  if (!ReadDigitRun(text, digits) || (width != 0 && digits.size() != width)) return Status::Format;
  if (ParseInteger(digits, value) != NumberParseStatus::Ok || value > limit) return Status::Overflow;
  return Status::Ok;
}

// `exact` takes only the written form: no white space, two-digit fields, seconds present.
Status ParseImpl(std::string_view text, TimeSpan& out, bool exact) {
  if (!exact) text = TrimNumberWhiteSpace(text);
  const std::size_t width = exact ? 2 : 0;
  // The sign applies to the whole span, so it is set aside here: "-1.02:00:00" means minus 26
  // hours.
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  std::int64_t first = 0;
  const std::size_t before = text.size();
  // Whether this number is days or hours depends on what follows it, so it is read with the day
  // limit and any width; the stricter checks come once its role is known. "24" alone is 24 days,
  // but "24:00" overflows.
  if (Status s = ReadNumber(text, 10675199, first); s != Status::Ok) return s;
  const std::size_t firstDigits = before - text.size();
  if (text.empty()) {
    if (exact) return Status::Format;
    days = first;
  } else {
    if (text.front() == '.') {
      if (exact && firstDigits > 8) return Status::Format;
      days = first;
      text.remove_prefix(1);
      if (Status s = ReadNumber(text, 23, hours, width); s != Status::Ok) return s;
    } else {
      if (exact && firstDigits != width) return Status::Format;
      if (first > 23) return Status::Overflow;
      hours = first;
    }
    // Hours after a day part still need minutes, so "1.5" is malformed.
    if (text.empty() || text.front() != ':') return Status::Format;
    text.remove_prefix(1);
    if (Status s = ReadNumber(text, 59, minutes, width); s != Status::Ok) return s;
    if (exact && (text.empty() || text.front() != ':')) return Status::Format;
    if (!text.empty() && text.front() == ':') {
      text.remove_prefix(1);
      if (Status s = ReadNumber(text, 59, seconds, width); s != Status::Ok) return s;
      if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        std::string_view digits;
        if (!ReadDigitRun(text, digits)) return Status::Format;
        if (digits.size() > 7) return Status::Overflow;
        ParseInteger(digits, fraction);
        // Scales the fraction to seven places, which makes it a tick count: "5" becomes 5000000,
        // half a second.
        for (std::size_t i = digits.size(); i < 7; ++i) fraction *= 10;
      }
    }
    if (!text.empty()) return Status::Format;
  }
  std::int64_t rest = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                      seconds * TimeSpan::TicksPerSecond + fraction;
  // Dividing first keeps the test itself from overflowing; rest is always below one day.
  // "10675199.02:48:05.4775807" just fits, and one tick more is rejected.
  if (days > (std::numeric_limits<std::int64_t>::max() - rest) / TimeSpan::TicksPerDay) return Status::Overflow;
  std::int64_t ticks = days * TimeSpan::TicksPerDay + rest;
  // The total is at most the 64-bit maximum, so negating it cannot overflow. The output is written
  // only on success.
  out = TimeSpan(negative ? -ticks : ticks);
  return Status::Ok;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
  double ticks = value * static_cast<double>(ticksPerUnit);
  // The negated comparison also rejects NaN. The bound lies a little under the 64-bit limit, so
  // llround stays in range.
  if (!(std::fabs(ticks) < 9.2e18)) throw OverflowError(TooLong);
  return TimeSpan(static_cast<std::int64_t>(std::llround(ticks)));
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }

std::string TimeSpan::ToString() const {
  // Negating in unsigned arithmetic gives the right magnitude even for the most negative tick
  // count, which has no positive signed counterpart.
  std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
  auto per = [](std::int64_t t) { return static_cast<std::uint64_t>(t); };
  std::uint64_t days = magnitude / per(TicksPerDay);
  std::uint64_t rest = magnitude % per(TicksPerDay);
  char buffer[64];
  // n counts the characters written so far, and each later piece starts there. The longest result
  // has 26 characters, well within the buffer.
  int n = std::snprintf(buffer, sizeof buffer, "%s", ticks_ < 0 ? "-" : "");
  if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buffer + n, sizeof buffer - n, "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(rest / per(TicksPerHour)),
                     static_cast<unsigned long long>(rest / per(TicksPerMinute) % 60),
                     static_cast<unsigned long long>(rest / per(TicksPerSecond) % 60));
  // The fraction appears only when nonzero and is padded to seven digits: 5000 ticks read
  // ".0005000".
  if (std::uint64_t fraction = rest % per(TicksPerSecond))
    std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return buffer;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  TimeSpan result;
  switch (ParseImpl(text, result, false)) {
    case Status::Ok: return result;
    case Status::Format: throw FormatError("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
    case Status::Overflow: throw OverflowError(TooLong);
  }
  return result;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  TimeSpan result;
  // Malformed and overflowing texts both end as an empty result.
  if (ParseImpl(text, result, false) != Status::Ok) return std::nullopt;
  return result;
}

std::optional<TimeSpan> TimeSpan::TryParseExact(std::string_view text) {
  TimeSpan result;
  if (ParseImpl(text, result, true) != Status::Ok) return std::nullopt;
  return result;
}

}  // namespace core
