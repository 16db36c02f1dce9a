#pragma once

#include <cstdint>
#include <optional>

#include "engine/event.h"

namespace progress {

// The season service as the achievements count it: raised after each granted league reward with the league
// border reached, or with none.
class ISeasonRewardEvents {
 public:
  virtual ~ISeasonRewardEvents() = default;
  virtual engine::Event<std::optional<std::int32_t>>& RewardReceived() = 0;
};

}  // namespace progress
