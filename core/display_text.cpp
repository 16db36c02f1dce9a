/*
 * Builds locale-independent display strings: numbers go through std::to_chars, date fields through
 * zero-padded integers, and UTF-8 text is cut at character starts.
 */
#include "core/display_text.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"

namespace core {
namespace {

void DisplayTextAppendDigits(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  // The width is a minimum: 7 at width 2 becomes "07", longer values stay whole, and the check
  // keeps the unsigned subtraction from wrapping.
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatGeneral(value, 1);
  // The largest double has 309 integer digits, which leaves room for about 89 decimals; a result
  // that does not fit comes back empty.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string InvariantGeneralDate(const DateTime& moment) {
  std::string out;
  out.reserve(19);
  DisplayTextAppendDigits(out, moment.Month(), 2);
  out += '/';
  DisplayTextAppendDigits(out, moment.Day(), 2);
  out += '/';
  DisplayTextAppendDigits(out, moment.Year(), 4);
  out += ' ';
  DisplayTextAppendDigits(out, moment.Hour(), 2);
  out += ':';
  DisplayTextAppendDigits(out, moment.Minute(), 2);
  out += ':';
  DisplayTextAppendDigits(out, moment.Second(), 2);
  return out;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t characters = 0;
  // With a limit of 2, "aéb" stops at byte 3, where "b" starts, and gives "aé".
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a sequence starts the next character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == maxCharacters)
      return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace core
