#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A version number: two to four non-negative decimal integers separated by dots (major, minor, build,
// revision). Versions compare part by part from the left; a missing part is lower than any present one, so
// 1.2 < 1.2.0.
class VersionNumber {
 public:
  // Absent for anything else (signs, blanks, empty parts, parts beyond 32-bit range).
  static std::optional<VersionNumber> Parse(std::string_view text);

  const std::vector<int>& Parts() const { return parts_; }
  std::string ToString() const;

  friend std::strong_ordering operator<=>(const VersionNumber& a, const VersionNumber& b) {
    return a.parts_ <=> b.parts_;
  }
  friend bool operator==(const VersionNumber& a, const VersionNumber& b) = default;

 private:
  std::vector<int> parts_;
};

}  // namespace app
