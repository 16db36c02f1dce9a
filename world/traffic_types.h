/*
 * Defines the lamp colours and car actions as enums whose X lists give each name its number.
 */
#pragma once

#include "core/enum_info.h"

namespace world {

#define GLIMMER_TRAFFIC_COLOR(X) X(Red, 0) X(Yellow, 1) X(Green, 2)
GLIMMER_ENUM(TrafficColor, GLIMMER_TRAFFIC_COLOR)

#define GLIMMER_CAR_ACTION(X) X(Run, 0) X(IncreaseSpeed, 1) X(DecreaseSpeed, 2) X(Stop, 3)
GLIMMER_ENUM(CarActionEnum, GLIMMER_CAR_ACTION)

}  // namespace world
