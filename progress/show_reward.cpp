/*
 * Shows rewards in the popup or, given a null one, joins them into a single info line; an empty
 * map then logs only the prefix.
 */
#include "progress/show_reward.h"

#include "engine/log.h"

namespace progress {

void ShowReward(IRewardPopup* popup, const core::OrderedMap<std::string, std::int32_t>& rewards) {
  if (popup) {
    popup->InitReward(rewards);
    return;
  }
  std::string line = "[Reward] not shown:";
  bool first = true;
  for (const auto& [key, quantity] : rewards) {
    line += (first ? " " : ", ") + key + " " + std::to_string(quantity);
    first = false;
  }
  engine::Log::Info(line);
}

}  // namespace progress
