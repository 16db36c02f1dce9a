#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "domain/progress/location_states.h"

namespace app {

// Cards needed for an unlock or an upgrade step: a collectable group's cards of every star level together
// when `ID` names a group (callers decide), else the item with that id.
struct UnlockRequirementDefinition {
  std::string ID;
  std::int32_t Quantity = 0;

  GLIMMER_RECORD(UnlockRequirementDefinition, "Zerv.Tavik.Data.Definition.UnlockRequirementDefinition", DataContract,
                 GLIMMER_FIELD(ID), GLIMMER_FIELD(Quantity))
};

// A timed location unlock.
struct LocationUnlockDefinition {
  std::string Name;
  UnlockID ID{};
  // The location the unlock belongs to on the map.
  UnlockID LocationId{};
  // Its place in the map's list of that location's unlocks; negative keeps it off the list.
  std::int32_t SlotNumber = 0;
  std::string QuestTitle;
  // Shown when the wait ends; empty for none.
  std::string QuestMessage;
  std::string TextureName;
  // Complete from the start.
  bool InitialUnlocked = false;
  std::vector<UnlockRequirementDefinition> Requirements;
  // Soft-currency price paid at the start; 0 for none.
  std::int32_t CurrencySoft = 0;
  std::int32_t TimeInMins = 0;

  GLIMMER_RECORD(LocationUnlockDefinition, "Zerv.Tavik.Data.Definition.LocationUnlockDefinition", DataContract,
                 GLIMMER_FIELD(Name), GLIMMER_FIELD(ID), GLIMMER_FIELD(LocationId), GLIMMER_FIELD(SlotNumber),
                 GLIMMER_FIELD(QuestTitle), GLIMMER_FIELD(QuestMessage), GLIMMER_FIELD(TextureName),
                 GLIMMER_FIELD(InitialUnlocked), GLIMMER_FIELD_FLAGS(Requirements, Array), GLIMMER_FIELD(CurrencySoft),
                 GLIMMER_FIELD(TimeInMins))
};

// The step that leads to one level of a location upgrade.
struct LocationUpgradeLevelDefinition {
  std::string QuestTitle;
  std::string QuestMessage;
  std::vector<UnlockRequirementDefinition> Requirements;
  std::int32_t CurrencySoft = 0;
  std::int32_t TimeInMins = 0;

  GLIMMER_RECORD(LocationUpgradeLevelDefinition, "Zerv.Tavik.Data.Definition.LocationUpgradeLevelDefinition",
                 DataContract, GLIMMER_FIELD(QuestTitle), GLIMMER_FIELD(QuestMessage),
                 GLIMMER_FIELD_FLAGS(Requirements, Array), GLIMMER_FIELD(CurrencySoft), GLIMMER_FIELD(TimeInMins))
};

// A location upgrade of several levels. UpgradeLevels[i] leads to level i; element 0 stands for the
// starting level, and the highest level is the array's length minus 1.
struct LocationUpgradeDefinition {
  std::string Name;
  progress::LocationUpgradeID ID{};
  // The location scene the upgrade stands in.
  UnlockID LocationSceneID{};
  // The unlock it belongs to.
  UnlockID LocationID{};
  std::string TextureName;
  std::vector<LocationUpgradeLevelDefinition> UpgradeLevels;

  GLIMMER_RECORD(LocationUpgradeDefinition, "Zerv.Tavik.Data.Definition.LocationUpgradeDefinition", DataContract,
                 GLIMMER_FIELD(Name), GLIMMER_FIELD(ID), GLIMMER_FIELD(LocationSceneID), GLIMMER_FIELD(LocationID),
                 GLIMMER_FIELD(TextureName), GLIMMER_FIELD_FLAGS(UpgradeLevels, Array))
};

// Timed location unlocks and location upgrades, a data asset.
struct UnlocksDB {
  std::vector<LocationUnlockDefinition> LocationUnlocks;
  std::vector<LocationUpgradeDefinition> LocationUpgrades;

  // Null with the error "Can't find requested location unlock by id!" when there is none.
  const LocationUnlockDefinition* GetLocationUnlockData(UnlockID id) const;
  // Null with the error "Can't find requested location upgrade by id!" when there is none.
  const LocationUpgradeDefinition* GetLocationUpgradeData(progress::LocationUpgradeID id) const;

  GLIMMER_RECORD(UnlocksDB, "Zerv.Tavik.Data.Definition.UnlocksDB", DataContract,
                 GLIMMER_FIELD_FLAGS(LocationUnlocks, Array), GLIMMER_FIELD_FLAGS(LocationUpgrades, Array))
};

}  // namespace app
