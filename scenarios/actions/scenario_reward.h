#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/di/container.h"
#include "core/ordered_map.h"

namespace scenarios {

// Shows what a scenario gave in the reward popup, looked up when shown: the game may have none yet (a warning
// then, naming the action).
void ShowScenarioReward(core::di::Container* container, const core::OrderedMap<std::string, std::int32_t>& rewards,
                        std::string_view action);

}  // namespace scenarios
