#pragma once

#include "core/enum_info.h"

namespace progress {

// What a subseason modifier raises: the spawn weight, the star level, or the rating points.
#define GLIMMER_MOD_TYPE(X) X(Rarity, 0) X(Star, 1) X(Rating, 2)
GLIMMER_ENUM(ModType, GLIMMER_MOD_TYPE)

}  // namespace progress
