/*
 * Turns text into floating-point values and back without using the locale. Parsing trims white
 * space, takes off the sign, handles the named values, checks the spelling by hand and only then
 * lets from_chars compute the magnitude. Formatting relies on to_chars and adjusts its spelling.
 */
#include "core/number_text.h"

#include <cmath>

#include "core/text.h"

namespace core {
namespace {

bool IsNumberWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `out` is written only when the result is Ok.
template <class F>
NumberParseStatus ParseFloatingImpl(std::string_view text, F& out) {
  text = TrimNumberWhiteSpace(text);
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    // from_chars accepts no leading '+', so the sign is removed here and applied to the finished
    // value; "-0" therefore gives negative zero.
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCaseAscii(body, "infinity")) {
    out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return NumberParseStatus::Ok;
  }
  if (EqualsIgnoreCaseAscii(body, "nan")) {
    out = std::numeric_limits<F>::quiet_NaN();
    return NumberParseStatus::Ok;
  }
  // Only digits, one point and an exponent; this keeps out the "inf"/"nan" spellings and hexadecimal forms.
  bool digits = false;
  bool point = false;
  std::size_t i = 0;
  for (; i < body.size() && ((body[i] >= '0' && body[i] <= '9') || body[i] == '.'); ++i) {
    if (body[i] == '.') {
      if (point) return NumberParseStatus::Format;
      point = true;
    } else {
      digits = true;
    }
  }
  // Rejects empty text, a lone sign and "."; "5." and ".5" pass.
  if (!digits) return NumberParseStatus::Format;
  if (i < body.size()) {
    if (body[i] != 'e' && body[i] != 'E') return NumberParseStatus::Format;
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    // An exponent needs at least one digit, so "1e" and "1e+" are format errors.
    if (i == body.size()) return NumberParseStatus::Format;
    for (; i < body.size(); ++i)
      if (body[i] < '0' || body[i] > '9') return NumberParseStatus::Format;
  }
  F value{};
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end != body.data() + body.size()) return NumberParseStatus::Format;
  if (error == std::errc::result_out_of_range) {
    // Tell underflow from overflow by the magnitude the text spells.
    long double wide = 0;
    bool tiny;
    // For float, "1e-50" fits the wider type and is below 1, so it reads as zero, while "1e50" is
    // an overflow. When the wider type cannot hold the value either, the sign of the exponent
    // decides.
    if (std::from_chars(body.data(), body.data() + body.size(), wide, std::chars_format::general).ec == std::errc()) {
      tiny = std::fabs(wide) < 1.0L;
    } else {
      std::size_t e = body.find_first_of("eE");
      tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
    }
    if (!tiny) return NumberParseStatus::Overflow;
    value = 0;
  } else if (error != std::errc()) {
    return NumberParseStatus::Format;
  }
  out = negative ? -value : value;
  return NumberParseStatus::Ok;
}

}  // namespace

// The result points into the caller's characters, so they must outlive it; text of white space
// alone becomes empty.
std::string_view TrimNumberWhiteSpace(std::string_view text) {
  while (!text.empty() && IsNumberWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

NumberParseStatus ParseFloating(std::string_view text, float& out) { return ParseFloatingImpl(text, out); }
NumberParseStatus ParseFloating(std::string_view text, double& out) { return ParseFloatingImpl(text, out); }

// With precision 7, 1234567 stays "1234567" and 12345678 becomes "1.234568E+07". Text that does
// not fit the buffer gives an empty string.
std::string FormatGeneral(double value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, precision);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // NaN and infinity have already returned, so an 'e' here can only be the exponent mark.
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace core
