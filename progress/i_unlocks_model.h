#pragma once

#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "engine/event.h"

namespace progress {

// The location unlocks as the quest-script commands, the gates of the locations and the map read them. The
// unlocks model implements it and is registered under it.
class IUnlocksModel {
 public:
  virtual ~IUnlocksModel() = default;

  // The flags of every completed unlock, OR-ed together.
  virtual app::UnlockID GetUnlockState() = 0;
  // The saved state of that unlock. Without a saved record: Complete when its design says it starts
  // unlocked, else Available.
  virtual UnlockState GetUnlockState(app::UnlockID id) = 0;
  // Raised with the unlock's id when it has become Complete.
  virtual engine::Event<app::UnlockID>& UnlockComplete() = 0;
};

}  // namespace progress
