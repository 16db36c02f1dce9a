/*
 * Names common colours as inline constants, so all files that include them share one object per
 * colour.
 */
#pragma once

#include "engine/color.h"

namespace engine::colors {

inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
inline constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
inline constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
inline constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color kClear{0.f, 0.f, 0.f, 0.f};

}  // namespace engine::colors
