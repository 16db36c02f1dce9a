#pragma once

#include "engine/event.h"
#include "domain/progress/location_states.h"

namespace progress {

// The location upgrades as the quest-script commands use them. The upgrades model implements it and is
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
  // The last level, state Complete, from any state; then LocationUpgradeComplete.
  virtual void ForceMaximizeLocationUpgrade(LocationUpgradeID id) = 0;
};

}  // namespace progress
