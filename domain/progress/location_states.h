/*
 * Keeps the saved progress of two kinds of timed work: one-step unlocks and upgrades with several
 * levels. Each record joins an id, a state and the moment its wait ends. The two state enums have
 * the same names for 1 to 3 and differ only at 0, yet they are separate types. An upgrade also
 * carries two unlock ids, of the type that identifies the unlock records.
 */
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"

namespace progress {

#define GLIMMER_UNLOCK_STATE(X) X(Available, 0) X(InProgress, 1) X(Finished, 2) X(Complete, 3)
GLIMMER_ENUM(UnlockState, GLIMMER_UNLOCK_STATE)

#define GLIMMER_LOCATION_UPGRADE_STATE(X) X(Ready, 0) X(InProgress, 1) X(Finished, 2) X(Complete, 3)
GLIMMER_ENUM(LocationUpgradeState, GLIMMER_LOCATION_UPGRADE_STATE)

// The location upgrades; stored as numbers, not contiguous (37 values).
#define GLIMMER_LOCATION_UPGRADE_ID(X)                                                                        \
  X(Nothing, 0) X(UP_Park_Scene, 1) X(UP_Forest_WayStone, 2) X(Up_Forest_HubBridge, 4) X(UP_Forest_Lake, 5)     \
  X(UP_Forest_NutTotem, 7) X(UP_Forest_Stella, 8) X(UP_Forest_Web, 9) X(UP_Forest_Well, 10) X(UP_Park_Fair, 12) \
  X(UP_Park_Boats, 13) X(UP_Park_Playground, 14) X(UP_Park_LabirynthCats, 16) X(UP_Park_Totems, 17)            \
  X(UP_Park_BridgeToCity, 18) X(UP_Park_Squirell, 19) X(UP_Park_LabirynthTree, 20) X(UP_City_SquareFontain, 21)\
  X(UP_City_Beach, 23) X(UP_City_PostOffice, 24) X(UP_City_Billboard, 25) X(UP_City_VendingMachine, 26)       \
  X(UP_City_Sewer, 27) X(UP_City_Cafe, 29) X(UP_City_SkatePark, 30) X(UP_Forest_BackStairs, 31)               \
  X(UP_Forest_WoodGoblinHut, 32) X(UP_Attic_ChristmasTree, 33) X(UP_Forest_OwlHouse, 34) X(UP_Attic_Attic, 35) \
  X(UP_Forest_GnomesHouses, 36) X(UP_Forest_FlyingShip, 37) X(UP_Forest_TotemTree, 38)                        \
  X(UP_Forest_BigDryTree, 39) X(UP_Park_Observatory, 40) X(UP_Park_Binoculars, 41) X(UP_Park_WatermansManor, 42)
GLIMMER_ENUM(LocationUpgradeID, GLIMMER_LOCATION_UPGRADE_ID)

// A timed location unlock; CompleteDateTime is the UTC moment its wait ends.
struct UnlocksState {
  // An UnlockID, not a LocationUpgradeID: the two ids number different things and must not be
  // compared by value.
  app::UnlockID ID{};
  // Starts as Available, the zero value.
  progress::UnlockState UnlockState{};
  // Being a fixed moment, it needs no updates while the wait runs. The time left is this minus the
  // current UTC time: 12:00 read at 11:45 leaves 15 minutes.
  core::DateTime CompleteDateTime;

  GLIMMER_RECORD(UnlocksState, "Zerv.Tavik.Data.State.UnlocksState", DataContract, GLIMMER_FIELD(ID),
                 GLIMMER_FIELD(UnlockState), GLIMMER_FIELD(CompleteDateTime))
};

// A location upgrade of several levels.
struct LocationUpgradesState {
  // Starts as Nothing, so a default record names no upgrade.
  LocationUpgradeID ID{};
  progress::LocationUpgradeState LocationUpgradeState{};
  std::int32_t Level = 0;
  // Level and MaxLevel both start at 0, so a comparison of the two already reports the top level
  // until MaxLevel is filled in.
  std::int32_t MaxLevel = 0;
  app::UnlockID UnlockId{};
  app::UnlockID SceneUnlockId{};
  // One moment for the whole record, not one per level, so it can describe only one wait at a
  // time.
  core::DateTime CompleteDateTime;

  GLIMMER_RECORD(LocationUpgradesState, "Zerv.Tavik.Data.State.LocationUpgradesState", DataContract,
                 GLIMMER_FIELD(ID), GLIMMER_FIELD(LocationUpgradeState), GLIMMER_FIELD(Level), GLIMMER_FIELD(MaxLevel),
                 GLIMMER_FIELD(UnlockId), GLIMMER_FIELD(SceneUnlockId), GLIMMER_FIELD(CompleteDateTime))
};

}  // namespace progress
