#pragma once

#include <string>
#include <string_view>

namespace online {

// Names that come from outside (the FTP listing, both manifests) and become file names and URL parts:
// letters, digits, ".", "_" and "-", 1 to 128 of them, not starting with "." and without "..".
struct MarketName {
  static bool IsAccepted(std::string_view name);
  // Logs the warning "[Market] Name refused: <name>" (escaped) and answers false for a refused name.
  static bool Check(std::string_view name);
  static std::string RefusalLine(std::string_view name);
  // The text with control bytes and non-ASCII shown as \xNN, for log lines.
  static std::string Escape(std::string_view text);
  // Percent-encodes every byte outside the unreserved set of RFC 3986.
  static std::string PercentEncode(std::string_view text);
};

}  // namespace online
