#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

// A number turned into a 32-bit integer toward zero, defined for every input: NaN gives 0 and values beyond
// the int range give its nearest end, where a plain cast would be undefined behaviour. A float converts to
// double exactly, so callers compute in the precision they need and truncate once.
constexpr std::int32_t TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace core
