/*
 * Turns times into 32-bit Unix seconds and reads HTTP date headers as UTC seconds.
 */
#include "online/market/date_time_extension.h"

#include <ctime>
#include <limits>
#include <string>

namespace online {

std::int32_t DateTimeExtension::ToUnixTimestamp(std::chrono::sys_time<std::chrono::milliseconds> utc) {
  // duration_cast truncates toward zero, also before 1970.
  return ToUnixTimestamp(std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count());
}

std::int32_t DateTimeExtension::ToUnixTimestamp(std::int64_t unixSeconds) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // Values out of range are clamped instead of wrapping: 2147483648 becomes 2147483647.
  return static_cast<std::int32_t>(unixSeconds < kLow ? kLow : unixSeconds > kHigh ? kHigh : unixSeconds);
}

std::optional<std::int64_t> DateTimeExtension::ParseHttpDate(std::string_view text) {
  // strptime needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  std::tm tm{};
  const char* end = ::strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
  // Text left over after GMT is refused as well as a mismatch.
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC, where mktime would apply the local zone: "Thu, 01 Jan 1970
  // 00:01:00 GMT" gives 60.
  return static_cast<std::int64_t>(::timegm(&tm));
}

}  // namespace online
