#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Text helpers shared by the library. Texts are UTF-8. White space is the Unicode White_Space set;
// letter case is mapped for ASCII letters only (other letters keep their case).

// Length in bytes of the white-space character starting at `pos`, or 0 when there is none.
std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t pos);
bool IsAllWhiteSpace(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);

std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
std::size_t FindIgnoreCaseAscii(std::string_view haystack, std::string_view needle);

// Splits at every separator; empty parts are kept unless `dropEmpty`.
std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty = false);
// Splits at every character of `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, bool dropEmpty = false);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Lines as a text reader reads them: breaks are "\n", "\r\n" or "\r", and a break at the very end does not
// start another line (so "" has no lines and "\n" has one empty line).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace core
