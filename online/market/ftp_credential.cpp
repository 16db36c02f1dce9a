/*
 * Picks the FTP password at call time and copies the environment's text, since getenv's pointer
 * may not stay valid.
 */
#include "online/market/ftp_credential.h"

#include <cstdlib>

namespace online {

std::string FtpCredential::Password(std::string_view setting) {
  if (!setting.empty()) return std::string(setting);
  const char* fromEnvironment = std::getenv(PasswordVariable);
  return fromEnvironment ? std::string(fromEnvironment) : std::string();
}

}  // namespace online
