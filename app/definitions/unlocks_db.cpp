/*
 * Finds unlock and upgrade definitions by id in linear searches; of two entries with one id, the
 * later is never reached.
 */
#include "app/definitions/unlocks_db.h"

#include "engine/log.h"

namespace app {

const LocationUnlockDefinition* UnlocksDB::GetLocationUnlockData(UnlockID id) const {
  // The pointer aims into LocationUnlocks and is valid only while that vector stays unchanged.
  for (const auto& unlock : LocationUnlocks)
    if (unlock.ID == id) return &unlock;
  engine::Log::Error("Can't find requested location unlock by id!");
  return nullptr;
}

const LocationUpgradeDefinition* UnlocksDB::GetLocationUpgradeData(progress::LocationUpgradeID id) const {
  for (const auto& upgrade : LocationUpgrades)
    if (upgrade.ID == id) return &upgrade;
  engine::Log::Error("Can't find requested location upgrade by id!");
  return nullptr;
}

}  // namespace app
