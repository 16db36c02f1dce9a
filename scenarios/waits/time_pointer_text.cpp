/*
 * Turns a UTC moment into fixed text and reads that text back, along with a few other date forms.
 * Parse picks the form by a telltale character, then either hands the text to the ISO parser or
 * walks it from left to right with two small readers that share one position. Text that does not
 * fit gives an empty optional rather than an exception from the date's constructor.
 */
#include "scenarios/waits/time_pointer_text.h"

#include <cctype>
#include <cstdio>
#include <exception>

namespace scenarios {
namespace {

// Reads 1..maxDigits digits at `pos`.
bool TimePointerReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value) {
  const std::size_t start = pos;
  value = 0;
  // Stops at the digit limit without failing: with a limit of 2, "123" gives 12, and the 3 is left
  // for the next expected character to refuse. The limits used here, 2 and 4, also keep the value
  // far from overflow.
  while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
         std::isdigit(static_cast<unsigned char>(text[pos])))
    value = value * 10 + (text[pos++] - '0');
  return pos > start;
}

// Moves the position only on a match; at the end of the text it fails without reading.
bool TimePointerExpect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "<a><sep><b><sep><yyyy> <h>:<mm>:<ss>[ AM|PM]"; the two date parts in the order the caller names.
std::optional<core::DateTime> TimePointerParseDated(std::string_view text, char separator, bool dayFirst) {
  std::size_t pos = 0;
  int first = 0, second = 0, year = 0, hour = 0, minute = 0, sec = 0;
  if (!TimePointerReadNumber(text, pos, 2, first) || !TimePointerExpect(text, pos, separator) ||
      !TimePointerReadNumber(text, pos, 2, second) || !TimePointerExpect(text, pos, separator) ||
      !TimePointerReadNumber(text, pos, 4, year) || !TimePointerExpect(text, pos, ' ') ||
      !TimePointerReadNumber(text, pos, 2, hour) || !TimePointerExpect(text, pos, ':') ||
      !TimePointerReadNumber(text, pos, 2, minute) || !TimePointerExpect(text, pos, ':') ||
      !TimePointerReadNumber(text, pos, 2, sec))
    return std::nullopt;
  const std::string_view rest = text.substr(pos);
  if (rest == " AM" || rest == " PM") {
    // The suffix goes only with the slash form and a 12-hour value, so "13:00:00 PM" is refused.
    if (separator != '/' || hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the half-day is added: 12 AM gives 0, 12 PM gives 12
    // and 3 PM gives 15.
    hour = hour % 12 + (rest == " PM" ? 12 : 0);
  } else if (!rest.empty()) {
    return std::nullopt;
  }
  // "02/01/2025" is therefore the first of February, and "02.01.2025" the second of January.
  const int month = dayFirst ? second : first;
  const int day = dayFirst ? first : second;
  try {
    return core::DateTime(year, month, day, hour, minute, sec, core::DateTimeKind::Utc);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string TimePointerText::Format(core::DateTime utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", utc.Month(), utc.Day(), utc.Year(), utc.Hour(),
                utc.Minute(), utc.Second());
  return text;
}

std::optional<core::DateTime> TimePointerText::Parse(std::string_view text) {
  // Tested first, because an ISO text may have a dot before its fraction of a second and would
  // otherwise be taken for the dotted form.
  if (text.find('T') != std::string_view::npos) {
    auto iso = core::DateTime::ParseIso(text);
    if (!iso) return std::nullopt;
    if (iso->Kind() == core::DateTimeKind::Local) return iso->ToUniversalTime();
    // Keeps the clock reading and only marks it as UTC; a Local result was shifted above instead.
    return core::DateTime(iso->Ticks(), core::DateTimeKind::Utc);
  }
  if (text.find('/') != std::string_view::npos) return TimePointerParseDated(text, '/', false);
  if (text.find('.') != std::string_view::npos) return TimePointerParseDated(text, '.', true);
  return std::nullopt;
}

}  // namespace scenarios
