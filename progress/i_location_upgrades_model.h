#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "domain/progress/location_states.h"

namespace progress {

// The location upgrades as the quest-script commands, the upgradable buildings and the map use them. The upgrades model implements it and is
// registered under it.
class ILocationUpgradesModel {
 public:
  virtual ~ILocationUpgradesModel() = default;

  // After a level was paid for and its wait began (or ended at once).
  virtual engine::Event<LocationUpgradeID>& LocationUpgradeStarted() = 0;
  // After a level's wait ended.
  virtual engine::Event<LocationUpgradeID>& LocationUpgradeFinished() = 0;
  // Whenever the level changed.
  virtual engine::Event<LocationUpgradeID>& LocationUpgradeComplete() = 0;

  virtual LocationUpgradeState GetLocationUpgradeState(LocationUpgradeID id) = 0;
  // The current level; 0 for an upgrade without a record.
  virtual std::int32_t GetLocationUpgradeCurrentLevel(LocationUpgradeID id) = 0;
  // Every saved upgrade record, in the saved order.
  virtual std::vector<std::shared_ptr<LocationUpgradesState>> GetLocationUpgradeStates() = 0;
  // The last level, state Complete, from any state; then LocationUpgradeComplete.
  virtual void ForceMaximizeLocationUpgrade(LocationUpgradeID id) = 0;
  // One level up (down), only while Ready and a level is left that way; the state stays Ready; then
  // LocationUpgradeComplete. Nothing is paid.
  virtual void ForceIncreaseLocationUpgrade(LocationUpgradeID id) = 0;
  virtual void ForceDecreaseLocationUpgrade(LocationUpgradeID id) = 0;
  // Every record before the attic's, in the saved order, at its last level and Complete (cheat).
  virtual void DEBUG_UpgradeAll() = 0;
};

}  // namespace progress
