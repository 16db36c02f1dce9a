/*
 * Reads the tuning values from JSON, reports a refresh hour out of range, and prices the skipping
 * of a wait. The price comes from linear interpolation in a fixed table, with the last segment
 * carried on past its end.
 */
#include "app/definitions/project_settings_db.h"

#include <cmath>

#include "app/state/json_utils.h"
#include "engine/log.h"
#include "engine/vector_math.h"

namespace app {
namespace {

// A knot of the price curve. The seconds must rise strictly along the table: the search takes the
// first knot not below the wait, and the segment length is a divisor.
struct PricePoint {
  std::int32_t seconds;
  float price;
};

// One minute, one hour, one day and one week.
constexpr PricePoint kSkipPriceCurve[] = {{0, 1.0f}, {60, 1.0f}, {3600, 20.0f}, {86400, 260.0f}, {604800, 1000.0f}};

// Half to even in the default rounding mode.
std::int32_t RoundToEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

std::optional<ProjectSettingsDB> ProjectSettingsDB::FromJson(std::string_view text) {
  std::string error;
  auto settings = JsonUtils::GetObjectFromJson<ProjectSettingsDB>(text, JsonReadMode::Strict, &error);
  if (!settings) {
    engine::Log::Error("[ProjectSettingsDB] Can't read the project settings: " + error);
    return settings;
  }
  // The result is ignored because Check returns true in every case; the call is for its log line.
  settings->Check(error);
  return settings;
}

bool ProjectSettingsDB::Check(std::string&) const {
  if (_slotsRefreshHourUTC < 0 || _slotsRefreshHourUTC > 23)
    engine::Log::Error("[ProjectSettingsDB] _slotsRefreshHourUTC " + std::to_string(_slotsRefreshHourUTC) +
                       " is not an hour of the day; taken modulo 24");
  return true;
}

std::int32_t ProjectSettingsDB::GetHardCountBySeconds(std::int32_t seconds) {
  if (seconds <= 0) return 0;
  const float value = static_cast<float>(seconds);
  for (std::size_t i = 1; i < std::size(kSkipPriceCurve); ++i) {
    const PricePoint& lower = kSkipPriceCurve[i - 1];
    const PricePoint& upper = kSkipPriceCurve[i];
    // A wait equal to a knot ends the segment below it: 3600 gives t = 1 and the price 20.
    if (upper.seconds >= seconds) {
      const float a = static_cast<float>(lower.seconds);
      const float b = static_cast<float>(upper.seconds);
      const float t = engine::Clamp01((value - a) / (b - a));
      // For 1830 seconds t is (1830 - 60) / (3600 - 60) = 0.5 and the price 1 + 19 * 0.5 = 10.5,
      // which rounds to the even 10.
      return RoundToEven(lower.price + (upper.price - lower.price) * t);
    }
  }
  // Beyond a week the last segment is extended, unclamped.
  const PricePoint& lower = kSkipPriceCurve[3];
  // Indices 3 and 4 name the last segment, so a knot added to the table means changing them.
  const PricePoint& upper = kSkipPriceCurve[4];
  // For two weeks, 1209600 seconds, t is 1123200 / 518400, about 2.17, and the price comes to
  // 1863.
  const float t = static_cast<float>(static_cast<double>(seconds - lower.seconds) / (upper.seconds - lower.seconds));
  return RoundToEven(lower.price + (upper.price - lower.price) * t);
}

}  // namespace app
