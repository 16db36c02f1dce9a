/*
 * Gives every tappable object its identity in one macro list, from which the enum is generated.
 * The list is grouped by name prefix and by place, while the numbers are scattered through those
 * groups: NPC_City_Cat is 12 but NPC_Park_Cat is 1. Code must therefore compare single values and
 * never test a number range to find an object's kind or place. The highest number in use is 80, so
 * a new object can take 81 wherever its line stands in the list.
 */
#pragma once

#include "core/enum_info.h"

namespace world {

// The tappable objects. Design data stores these numbers and saves key flags by name, so names and numbers
// are fixed; they are not in declaration order, and 24 and 43 belong to no value.
#define GLIMMER_INTERACTIVE_OBJECT_ID(X)                                                                    \
  X(NPC_Attic_Book, 0) X(NPC_UnlockNPC, 50) X(NPC_Tirelle, 2) X(NPC_Idrel, 3) X(NPC_Ebrith, 4)               \
  X(NPC_Olvane, 5) X(NPC_BusStop_Girls, 8) X(NPC_City_Board, 48) X(NPC_City_Cat, 12) X(NPC_City_Guide, 7)    \
  X(NPC_City_NPC2D_1, 59) X(NPC_City_NPC2D_2, 60) X(NPC_City_NPC2D_3, 61) X(NPC_Park_Cat, 1)                 \
  X(NPC_Park_Board, 10) X(NPC_Forest_Board, 49) X(NPC_Forest_Leshiy, 6) X(NPC_Park_NPC2D_1, 62)              \
  X(NPC_Park_NPC2D_2, 63) X(NPC_Park_NPC2D_3, 64)                                                            \
  X(UL_Forest, 66) X(UL_Attic, 67) X(UL_City, 68) X(UL_City_ParkGate, 25) X(UL_City_SkatePark, 30)           \
  X(UL_City_Pier, 53) X(UL_City_Hut, 54) X(UL_Park_LabirynthGate, 9) X(UL_Park_BridgeToForest, 26)           \
  X(UL_Park_Lookout, 19) X(UL_Park_Lighthouse, 55) X(UL_Park_WatermanMansion, 56) X(UL_Forest_BusStop, 14)   \
  X(UL_Forest_Swamp, 57) X(UL_Forest_Heart, 58) X(UL_Forest_HauntedHouse, 13) X(UL_Forest_EntangledTree, 16) \
  X(UL_Forest_BigDryTree, 69)                                                                                \
  X(UP_Attic_ChristmasTree, 52) X(UP_Attic_Attic, 70) X(UP_City_Beach, 38) X(UP_City_PostOffice, 39)         \
  X(UP_City_Billboard, 40) X(UP_City_VendingMachine, 41) X(UP_City_Sewer, 42) X(UP_City_Cafe, 44)            \
  X(UP_City_SkatePark, 37) X(UP_City_SquareFountain, 36) X(UP_Park_Scene, 11) X(UP_Park_Fair, 27)            \
  X(UP_Park_Boats, 28) X(UP_Park_Playground, 29) X(UP_Park_LabirynthCats, 31) X(UP_Park_Totems, 32)          \
  X(UP_Park_BridgeToCity, 33) X(UP_Park_Squirell, 34) X(UP_Park_LabirynthTree, 35) X(UP_Park_Observatory, 78)\
  X(UP_Park_Binoculars, 79) X(UP_Park_WatermansManor, 80) X(UP_Forest_WayStone, 15) X(UP_Forest_HubBridge, 17)\
  X(UP_Forest_NutTotem, 20) X(UP_Forest_Stella, 21) X(UP_Forest_Web, 22) X(UP_Forest_Well, 23)              \
  X(UP_Forest_Lake, 18) X(UP_Forest_BackStairs, 51) X(UP_Forest_WoodGoblinHut, 71) X(UP_Forest_OwlHouse, 72) \
  X(UP_Forest_GnomesHouses, 73) X(UP_Forest_FlyingShip, 74) X(UP_Forest_TotemTree, 75)                      \
  X(UP_Forest_BigDryTree, 76)                                                                                \
  X(Shop_City_MainShop, 45) X(Shop_City_PhotoShop, 46) X(Shop_City_GardenShop, 47)                          \
  X(Empty_Npc_WithoutPicture, 65) X(Attic, 77)
// Zero is a real object, NPC_Attic_Book, so a field initialised with {} names that object and not
// "none". A record that needs to express absence has to do so in another way. Casting a raw number
// is only meaningful after checking it is listed, since the range 0 to 80 has holes.
GLIMMER_ENUM(InteractiveObjectID, GLIMMER_INTERACTIVE_OBJECT_ID)

}  // namespace world
