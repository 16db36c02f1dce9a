/*
 * Implements white-space, case, search and split helpers directly on bytes, without any locale.
 * Trimming and blank tests share one small UTF-8 decoder, WhiteSpaceLengthAt. Case work folds
 * single ASCII bytes, so lengths never change and multi-byte characters pass through untouched.
 */
#include "core/text.h"

#include <cstdint>

namespace core {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsWhiteSpaceCodePoint(std::uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

}  // namespace

std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t pos) {
  // Answering 0 at the end of the text is what stops the forward loop in TrimWhiteSpace.
  if (pos >= text.size()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) return IsWhiteSpaceCodePoint(b0) ? 1 : 0;
  // The lead byte gives the sequence length; a stray continuation byte gives 0 and so counts as no
  // white space, as does a sequence cut off by the end.
  std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  // The mask keeps the payload bits of the lead byte. For E3 80 80 the length is 3, the mask 0x0F,
  // and the value grows from 0x3 to 0xC0 to 0x3000, a white-space character.
  std::uint32_t cp = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  return IsWhiteSpaceCodePoint(cp) ? length : 0;
}

bool IsAllWhiteSpace(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t n = WhiteSpaceLengthAt(text, pos);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

// The result is a view into the caller's text and must not outlive it. Text that is all white
// space gives an empty view.
std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t n = WhiteSpaceLengthAt(text, begin)) begin += n;
  std::size_t end = text.size();
  while (end > begin) {
    // Walk back to the start of the last character, then test it.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // The length must cover the whole step back: a space followed by a stray continuation byte
    // measures 1 against 2, so trimming stops there.
    if (WhiteSpaceLengthAt(text, start) != end - start) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::size_t FindIgnoreCaseAscii(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return std::string_view::npos;
  // An empty needle matches at 0, even in an empty haystack.
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
    if (EqualsIgnoreCaseAscii(haystack.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty) {
  // The view points at the by-value parameter, which lives until SplitAny has returned its copies.
  return SplitAny(text, std::string_view(&separator, 1), dropEmpty);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, bool dropEmpty) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find_first_of(separators, start);
    std::string_view part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!dropEmpty || !part.empty()) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    // After a trailing separator start equals the text size, which substr accepts, so "a," yields
    // "a" and "". Empty text likewise yields one empty part unless dropEmpty is set.
    start = at + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at start without advancing, and the loop would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  // The search resumes after the match in the source, so inserted text is not scanned again:
  // replacing "aa" by "b" in "aaa" gives "ba".
  for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = text.find_first_of("\r\n", start);
    if (at == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, at - start));
    start = at + 1;
    // Takes "\r\n" as one break, while "\n\r" counts as two.
    if (text[at] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace core
