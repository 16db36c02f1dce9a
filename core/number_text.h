#pragma once

#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// Locale-independent number text. The white space that numbers may carry around them is the ASCII set
// "\t\n\v\f\r ".

enum class NumberParseStatus { Ok, Format, Overflow };

std::string_view TrimNumberWhiteSpace(std::string_view text);

// A decimal integer with an optional sign ('+' or '-') and surrounding white space.
template <class I>
  requires std::is_integral_v<I>
NumberParseStatus ParseInteger(std::string_view text, I& out) {
  text = TrimNumberWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return NumberParseStatus::Format;
  for (char c : text)
    if (c < '0' || c > '9') return NumberParseStatus::Format;
  // Read the magnitude wide enough for the most negative value, then check the range of I.
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error == std::errc::result_out_of_range || end != text.data() + text.size()) return NumberParseStatus::Overflow;
  if (negative) {
    if constexpr (std::is_unsigned_v<I>) {
      if (magnitude != 0) return NumberParseStatus::Overflow;
      out = 0;
    } else {
      using U = std::make_unsigned_t<I>;
      if (magnitude > static_cast<unsigned long long>(static_cast<U>(std::numeric_limits<I>::max()) + 1u))
        return NumberParseStatus::Overflow;
      out = static_cast<I>(0 - static_cast<U>(magnitude));
    }
  } else {
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<I>::max())) return NumberParseStatus::Overflow;
    out = static_cast<I>(magnitude);
  }
  return NumberParseStatus::Ok;
}

// A decimal number with an optional sign, a '.' decimal point and an exponent, with surrounding white space;
// no group separators. "Infinity", "-Infinity" and "NaN" (any letter case) are the non-finite values. A value
// too small for the type reads as zero; one too large is an overflow.
NumberParseStatus ParseFloating(std::string_view text, float& out);
NumberParseStatus ParseFloating(std::string_view text, double& out);

// The general numeric form with at most `precision` significant digits: fixed notation unless the exponent is
// below -4 or at least `precision`, trailing zeros dropped, exponent as "E+07"; "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double value, int precision);

// 7 significant digits for float, 15 for double.
inline std::string FormatNumber(float value) { return FormatGeneral(value, 7); }
inline std::string FormatNumber(double value) { return FormatGeneral(value, 15); }

}  // namespace core
