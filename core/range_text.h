#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace core {

// The two bound texts of a range text (shared by Range and FloatRange): '(' and ')' are dropped at both
// ends, the separator is ';' when the text has one, otherwise '-'; one part stands for both bounds.
// FormatError for any other number of parts.
std::pair<std::string, std::string> SplitRangeText(std::string_view text);

}  // namespace core
