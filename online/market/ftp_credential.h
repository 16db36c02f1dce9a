#pragma once

#include <string>
#include <string_view>

namespace online {

// The read-only account of the market's FTP server. The password is never part of the program: it is the
// market controller's setting, or else the environment variable below; it is never written to the log.
struct FtpCredential {
  static constexpr const char* UserName = "cdn_ro";
  static constexpr const char* PasswordVariable = "GLIMMER_MARKET_FTP_PASSWORD";

  // The setting when it is set, else the environment variable's value, else empty.
  static std::string Password(std::string_view setting);
};

}  // namespace online
