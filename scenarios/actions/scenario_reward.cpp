#include "scenarios/actions/scenario_reward.h"

#include "engine/log.h"
#include "progress/i_reward_popup.h"

namespace scenarios {

void ShowScenarioReward(core::di::Container* container, const core::OrderedMap<std::string, std::int32_t>& rewards,
                        std::string_view action) {
  auto popup = container ? container->TryResolve<progress::IRewardPopup>() : nullptr;
  if (popup) {
    popup->InitReward(rewards);
  } else {
    // Appended piece by piece: GCC's overlap check misreads a chain of temporaries here.
    std::string line = "[";
    line.append(action);
    line += "] No reward popup";
    engine::Log::Warning(line);
  }
}

}  // namespace scenarios
