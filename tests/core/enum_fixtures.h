#pragma once

#include "core/enum_info.h"

namespace core::testing {

// Declared out of value order.
enum class Mode { Slow = 0, Fast = 4, Steady = 2 };
CORE_ENUM_INFO(Mode, false, Slow, Fast, Steady)

enum class Weather { None = 0, Rain = 1, Wind = 2, Snow = 4 };
CORE_ENUM_INFO(Weather, true, None, Rain, Wind, Snow)

}  // namespace core::testing
