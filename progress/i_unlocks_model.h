#pragma once

#include "domain/app/collectible_flags.h"

namespace progress {

// The location unlocks as the quest-script commands read them. The unlocks model implements it and is
// registered under it.
class IUnlocksModel {
 public:
  virtual ~IUnlocksModel() = default;

  // The flags of every completed unlock, OR-ed together.
  virtual app::UnlockID GetUnlockState() = 0;
};

}  // namespace progress
