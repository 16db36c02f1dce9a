#pragma once

#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "engine/event.h"

namespace progress {

// The location unlocks as the quest-script commands and the collectable spawn points read them. The unlocks
// model implements it and is registered under it.
class IUnlocksModel {
 public:
  virtual ~IUnlocksModel() = default;

  // The flags of every completed unlock, OR-ed together.
  virtual app::UnlockID GetUnlockState() = 0;
  // The state of that unlock; an unlock the game knows nothing about counts as complete.
  virtual UnlockState GetUnlockState(app::UnlockID id) = 0;
  // Raised with the unlock that has just become complete.
  virtual engine::Event<app::UnlockID>& UnlockComplete() = 0;
  // Every saved unlock becomes complete, in the saved order, each raising UnlockComplete, also those that
  // were complete already (cheat).
  virtual void DEBUG_UnlockAll() = 0;
};

}  // namespace progress
