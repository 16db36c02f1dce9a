#pragma once

#include <cstdint>

#include "core/enum_info.h"

namespace attic {

// State of one clothes id; both flags can be set at once.
#define GLIMMER_CLOTHES_STATE(X) X(None, 0) X(Purchased, 1) X(Locked, 2)
GLIMMER_FLAGS_ENUM(ClothesState, GLIMMER_CLOTHES_STATE)

struct ClothesStateExtension {
  static constexpr bool IsPurchased(ClothesState state) { return (static_cast<std::int32_t>(state) & 1) != 0; }
  static constexpr bool IsLocked(ClothesState state) { return (static_cast<std::int32_t>(state) & 2) != 0; }
};

// Costume or hat.
#define GLIMMER_CLOTHES_TYPE(X) X(Costume, 0) X(Hat, 1)
GLIMMER_ENUM(ClothesType, GLIMMER_CLOTHES_TYPE)

}  // namespace attic
