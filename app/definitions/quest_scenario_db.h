#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "domain/app/record_info.h"
#include "domain/scenarios/quest_scenario.h"

namespace app {

// The code-built quest chains as designed, a data asset: the new-year chain's lines, targets and reward.
class QuestScenarioDB {
 public:
  // The new-year chain's stages use this many phone messages and quest descriptions.
  static constexpr std::size_t kNewYearMessages = 4;
  static constexpr std::size_t kNewYearQuestDescriptions = 10;

  std::shared_ptr<scenarios::NewYearQuest> NewYearQuest = std::make_shared<scenarios::NewYearQuest>();

  // The new-year chain names four messages and ten descriptions. False, with the reason, otherwise.
  bool Check(std::string& error) const;

  GLIMMER_RECORD(QuestScenarioDB, "Zerv.Tavik.QuestScenarios.QuestScenarioDB", DataContract,
                 GLIMMER_FIELD(NewYearQuest))
};

}  // namespace app
