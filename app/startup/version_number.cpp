/*
 * Converts dotted version text to a list of integers and back. Parsing takes one part per round
 * and returns nothing at the first bad one, so callers get no half-read version.
 */
#include "app/startup/version_number.h"

#include <limits>

namespace app {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber version;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    if (part.empty()) return std::nullopt;
    long long value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
      // Checked after each digit, so the next multiplication starts from at most 2147483647 and
      // cannot overflow, however long the part is.
      if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    version.parts_.push_back(static_cast<int>(value));
    if (version.parts_.size() > 4) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.parts_.size() < 2) return std::nullopt;
  return version;
}

std::string VersionNumber::ToString() const {
  std::string text;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (i) text += '.';
    text += std::to_string(parts_[i]);
  }
  return text;
}

}  // namespace app
