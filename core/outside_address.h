#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// Checks for addresses from settings before they go to the device's link opener: nothing outside the
// expected form (a scheme of our choosing, no control characters, no mail headers) reaches it.
class OutsideAddress {
 public:
  static constexpr std::size_t kMaxLength = 2048;

  // At most kMaxLength bytes, starting with `scheme` (for example "https:"), without control characters.
  static bool HasSchemeAndIsPlain(std::string_view address, std::string_view scheme);
  // local@domain: the local part of letters, digits and "._+-", the domain of letters, digits and ".-",
  // so nothing (a "?", "&" or "%") can add a header or a body to the mail.
  static bool IsPlainMail(std::string_view address);
};

}  // namespace core
