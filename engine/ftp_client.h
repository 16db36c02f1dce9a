#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bounds on one FTP exchange. Listings come from outside: their size and time are capped.
struct FtpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::size_t maxNames = 1000;
  std::size_t maxListingBytes = 1024 * 1024;
};

struct FtpListing {
  std::vector<std::string> names;
  // Empty on success.
  std::string error;
};

struct FtpFileTime {
  // Seconds since 1970-01-01 00:00 UTC, on success.
  std::optional<std::int64_t> unixSeconds;
  std::string error;
};

// A blocking FTP client for worker threads: a folder's name listing (NLST) and a file's modification time
// (MDTM), each over a connection of its own that is closed afterwards. Only "ftp://" and "ftps://" addresses
// are spoken; "ftps://" requires TLS for the whole exchange and verifies the server's certificate. A listing
// over the limits fails as a whole rather than being cut, so a caller never mistakes a partial listing for the
// folder's content.
class FtpClient {
 public:
  // The names of the folder (an address ending in "/"), one per line of the listing, up to the first empty line.
  static FtpListing ListNames(std::string_view folderUrl, std::string_view user, std::string_view password,
                              FtpLimits limits = {});
  static FtpFileTime ModificationTime(std::string_view fileUrl, std::string_view user, std::string_view password,
                                      FtpLimits limits = {});

  static bool IsFtpUrl(std::string_view url);
};

}  // namespace engine
