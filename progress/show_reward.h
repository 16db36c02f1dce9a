#pragma once

#include <cstdint>
#include <string>

#include "core/ordered_map.h"
#include "progress/i_reward_popup.h"

namespace progress {

// Hands the rewards to the popup; without one (not built yet) writes them to the log instead, in order:
// "[Reward] not shown: Soft 10, Hard 5". Whatever was granted stays granted either way.
void ShowReward(IRewardPopup* popup, const core::OrderedMap<std::string, std::int32_t>& rewards);

}  // namespace progress
