/*
 * Defines sets of named bits as X-macro lists, each handed to GLIMMER_FLAGS_ENUM to produce the
 * enumeration. Within a list every value is a distinct power of two, so a combination is the sum
 * of its members and can be taken apart again: Morning with Night is 1 + 8 = 9. A new entry needs
 * an unused power of two, since a reused bit would make two names indistinguishable.
 */
#pragma once

#include "core/enum_info.h"

// Flag enumerations that classify collectables and areas. -1 stands for "every value" in design data.
namespace app {

#define GLIMMER_COLLECTIBLE_GROUP_TYPE(X) X(Familiars, 1) X(Plants, 2)
GLIMMER_FLAGS_ENUM(CollectibleGroupType, GLIMMER_COLLECTIBLE_GROUP_TYPE)

#define GLIMMER_FILTERS(X) X(Groups, 1) X(Location, 2) X(LightCycle, 4) X(Weather, 8)
GLIMMER_FLAGS_ENUM(Filters, GLIMMER_FILTERS)

#define GLIMMER_LIGHT_CYCLE(X) X(Morning, 1) X(Afternoon, 2) X(Evening, 4) X(Night, 8)
GLIMMER_FLAGS_ENUM(LightCycle, GLIMMER_LIGHT_CYCLE)

#define GLIMMER_LOCATION(X) X(Tree, 1) X(Lake, 2) X(Stone, 4) X(Flower, 8) X(OpenField, 16) X(Urban, 32)
GLIMMER_FLAGS_ENUM(Location, GLIMMER_LOCATION)

#define GLIMMER_WEATHER(X) X(Clear, 1) X(Rain, 2)
GLIMMER_FLAGS_ENUM(Weather, GLIMMER_WEATHER)

// One bit per area unlock.
#define GLIMMER_UNLOCK_ID(X)                                                                              \
  X(UL_City, 1) X(UL_City_ParkGate, 2) X(UL_Park_Labyrinth, 4) X(UL_Forest, 8) X(UL_Forest_BusStop, 16)    \
  X(UL_Park_BridgeToForest, 32) X(UL_City_SkatePark, 64) X(UL_City_Pier, 128) X(UL_City_Hut, 256)          \
  X(UL_Forest_Swamp, 512) X(UL_Forest_Heart, 1024) X(UL_Forest_HauntedHouse, 2048)                        \
  X(UL_Forest_EntangledTree, 4096) X(UL_Park_Lookout, 8192) X(UL_Park_Lighthouse, 16384)                  \
  X(UL_Park_WatermanMansion, 32768) X(UL_Attic, 65536) X(UL_Forest_BigDryTree, 131072)
GLIMMER_FLAGS_ENUM(UnlockID, GLIMMER_UNLOCK_ID)

}  // namespace app
