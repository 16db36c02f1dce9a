#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/progress/quest.h"

namespace progress::testing {

// The collect targets of a quest: (name, needed) each, none collected yet.
inline std::vector<std::shared_ptr<CollectibleParam>> CollectTargets(std::vector<std::pair<std::string, int>> needs) {
  std::vector<std::shared_ptr<CollectibleParam>> targets;
  for (auto& [name, need] : needs) {
    auto target = std::make_shared<CollectibleParam>();
    target->CollectItemName = name;
    target->NeedToCollect = need;
    targets.push_back(target);
  }
  return targets;
}

}  // namespace progress::testing
