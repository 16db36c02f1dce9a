#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/i_reward_popup.h"

namespace progress::testing {

// Records every reward shown as lines "<id> <quantity>", in order.
struct RecordingRewardPopup final : IRewardPopup {
  std::vector<std::string> rewards;
  void InitReward(const core::OrderedMap<std::string, std::int32_t>& entries) override {
    for (const auto& [id, quantity] : entries) rewards.push_back(id + " " + std::to_string(quantity));
  }
};

}  // namespace progress::testing
