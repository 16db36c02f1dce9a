#pragma once

#include <cstdint>
#include <string>

#include "core/ordered_map.h"

namespace progress {

// The reward popup: shows what the player was given, an item id or a reward key ("CameraLevel2") to a
// quantity, in the order given.
class IRewardPopup {
 public:
  virtual ~IRewardPopup() = default;
  virtual void InitReward(const core::OrderedMap<std::string, std::int32_t>& rewards) = 0;
};

}  // namespace progress
