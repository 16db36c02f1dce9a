/*
 * Expands a format text in one pass from left to right: ordinary characters are copied, doubled
 * braces shrink to one, and each item is read as index, width, format string and closing brace
 * before its argument is padded and appended. The helpers advance the shared position `i` past
 * what they read. The first mistake ends the pass through NoResult, so a caller gets the whole
 * text or none of it.
 */
#include "app/localization/composite_format.h"

#include "core/errors.h"

namespace app {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipBlanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

// Reads a decimal number of at most six digits (the sizes that make sense for an index or a width).
bool ReadNumber(std::string_view text, std::size_t& i, int& value) {
  // The limit keeps the value at 999999 or less, so the multiplication can't overflow an int; a
  // seventh digit makes the read fail.
  const std::size_t start = i;
  value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (i - start == 6) return false;
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  return i > start;
}

// Characters, not bytes, so that padding lines up texts in any script.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é" (two bytes) counts
  // as one.
  for (unsigned char ch : text) count += (ch & 0xC0) != 0x80;
  return count;
}

using core::NoResult;

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view format, std::span<const std::string> arguments,
                                           std::string* why) {
  std::string out;
  out.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    if (ch == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return NoResult(why, "a '}' at " + std::to_string(i) + " closes nothing");
    }
    if (ch != '{') {
      out.push_back(ch);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }

    const std::size_t itemStart = i++;
    int index;
    if (!ReadNumber(format, i, index)) return NoResult(why, "no argument number at " + std::to_string(itemStart));
    SkipBlanks(format, i);
    int width = 0;
    bool leftAlign = false;
    if (i < format.size() && format[i] == ',') {
      ++i;
      SkipBlanks(format, i);
      if (i < format.size() && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (!ReadNumber(format, i, width)) return NoResult(why, "no width at " + std::to_string(itemStart));
      SkipBlanks(format, i);
    }
    // Stopping at '{' as well makes "{0:a{1}" an unclosed item instead of letting it swallow the
    // next one.
    if (i < format.size() && format[i] == ':') {
      while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
    }
    if (i >= format.size() || format[i] != '}')
      return NoResult(why, "the item at " + std::to_string(itemStart) + " is not closed");
    ++i;
    if (static_cast<std::size_t>(index) >= arguments.size())
      return NoResult(why, "argument {" + std::to_string(index) + "} is not given (" + std::to_string(arguments.size()) +
                           " given)");

    const std::string& argument = arguments[static_cast<std::size_t>(index)];
    const std::size_t length = CodePoints(argument);
    // The width is a minimum: with {0,5} "abc" gets two spaces, while "abcdef" is appended whole.
    const std::size_t padding = static_cast<std::size_t>(width) > length ? width - length : 0;
    if (!leftAlign) out.append(padding, ' ');
    out.append(argument);
    if (leftAlign) out.append(padding, ' ');
  }
  return out;
}

}  // namespace app
