#pragma once

#include "core/enum_info.h"

namespace app {

// The locations, each a scene of its own.
#define GLIMMER_TELEPORT(X)                                                                         \
  X(EMPTY, 0) X(TELEPORT_ATTIC, 1) X(TELEPORT_SCHOOL, 2) X(TELEPORT_BUSSTOP, 3) X(TELEPORT_PARK, 4) \
  X(TELEPORT_FOREST, 5) X(TELEPORT_CITY, 6) X(TELEPORT_CITYMAP, 7) X(TELEPORT_SQUARE, 8) X(TELEPORT_CITYGRAY, 9)
GLIMMER_ENUM(Teleport, GLIMMER_TELEPORT)

}  // namespace app
