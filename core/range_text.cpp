/*
 * Splits a range text into two bound texts without parsing the numbers.
 */
#include "core/range_text.h"

#include "core/errors.h"
#include "core/text.h"

namespace core {

std::pair<std::string, std::string> SplitRangeText(std::string_view text) {
  std::size_t begin = text.find_first_not_of("()");
  std::size_t end = text.find_last_not_of("()");
  // Parentheses alone become an empty text, because substr would throw for npos.
  text = begin == std::string_view::npos ? std::string_view() : text.substr(begin, end - begin + 1);
  // In "(-2;5)" the ';' wins, so '-' stays a sign and the bounds are "-2" and "5".
  char separator = text.find(';') != std::string_view::npos ? ';' : '-';
  auto parts = Split(text, separator);
  if (parts.size() == 1) return {parts[0], parts[0]};
  if (parts.size() == 2) return {parts[0], parts[1]};
  throw FormatError("Range text must hold one or two numbers: '" + std::string(text) + "'");
}

}  // namespace core
