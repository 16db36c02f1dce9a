#pragma once

#include "core/enum_info.h"

namespace attic {

// What a heroine does at a point of the attic; also the animation id her animator plays there.
#define GLIMMER_POINT_OF_INTEREST_TYPE(X)                                                                     \
  X(Idle, 0) X(Sofa, 1) X(Computer, 2) X(Guitar, 3) X(Chair, 4) X(Torchere, 5) X(Grammophone, 6)             \
  X(Chair_sitting, 7) X(Watching_pictures, 8) X(Watching_tv, 9) X(Chair_skate, 10)
GLIMMER_ENUM(PointOfInterestType, GLIMMER_POINT_OF_INTEREST_TYPE)

}  // namespace attic
