#pragma once

#include "core/enum_info.h"

namespace attic {

// State of one clothes id; both flags can be set at once.
#define GLIMMER_CLOTHES_STATE(X) X(None, 0) X(Purchased, 1) X(Locked, 2)
GLIMMER_FLAGS_ENUM(ClothesState, GLIMMER_CLOTHES_STATE)

}  // namespace attic
