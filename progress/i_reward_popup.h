#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace progress {

// The reward popup: shows what the player has just received (item ids, or "Soft" and "Hard", to
// quantities). The popup's mediator implements it and is registered under it.
class IRewardPopup {
 public:
  virtual ~IRewardPopup() = default;

  virtual void InitReward(std::map<std::string, std::int32_t> receivedItem) = 0;
};

}  // namespace progress
