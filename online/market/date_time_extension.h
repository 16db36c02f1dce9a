#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace online {

struct DateTimeExtension {
  // Whole seconds since 1970-01-01 00:00 UTC, truncated toward zero and held to the 32-bit range (the
  // mirror's manifest stores 32-bit times).
  static std::int32_t ToUnixTimestamp(std::chrono::sys_time<std::chrono::milliseconds> utc);
  static std::int32_t ToUnixTimestamp(std::int64_t unixSeconds);
  // An HTTP date ("Sun, 01 Mar 2026 12:00:00 GMT") as Unix seconds; absent when it is not one.
  static std::optional<std::int64_t> ParseHttpDate(std::string_view text);
};

}  // namespace online
