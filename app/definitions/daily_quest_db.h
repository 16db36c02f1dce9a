#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/app/record_info.h"
#include "domain/progress/daily_quest.h"

namespace app {

struct QuestDefinition {
  std::string Name;
  std::int32_t Reward = 0;

  GLIMMER_RECORD(QuestDefinition, "Zerv.Tavik.Data.Definition.Quest.QuestDefinition", DataContract, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(Reward))
};

// The daily quest templates and the renewal time, a data asset.
class DailyQuestDB {
 public:
  // Read by nothing.
  std::int32_t NewQuestsEachSeconds = 0;
  std::vector<QuestDefinition> Quests;
  // Soft currency per daily quest, paid when the reward chest is opened.
  std::int32_t SoftByDailyQuests = 0;
  // The UTC time of day at which daily quests are renewed.
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::vector<progress::DailyQuestTemplate> PhotoFamiliarTemplates;
  std::vector<progress::DailyQuestTemplate> CutPlantTemplates;
  std::vector<progress::DailyQuestTemplate> BuyItemTemplates;
  std::vector<progress::DailyQuestTemplate> WatchAdsTemplates;

  // A template of the activity chosen uniformly at random (the shared generator). Activities without
  // templates of their own give null silently; an empty array gives null with the error
  // `Templates of activity "<name>" is not exists`.
  const progress::DailyQuestTemplate* GetTemplateByActivity(progress::DailyActivity activity) const;
  // The photo, cut, buy and advertisement templates, in that order.
  std::vector<const progress::DailyQuestTemplate*> GetAllTemplates() const;

  GLIMMER_RECORD(DailyQuestDB, "Zerv.Tavik.Data.Definition.Quest.DailyQuestDB", DataContract,
                 GLIMMER_FIELD(NewQuestsEachSeconds), GLIMMER_FIELD_FLAGS(Quests, Array),
                 GLIMMER_FIELD(SoftByDailyQuests), GLIMMER_FIELD(Hour), GLIMMER_FIELD(Minute),
                 GLIMMER_FIELD_FLAGS(PhotoFamiliarTemplates, Array), GLIMMER_FIELD_FLAGS(CutPlantTemplates, Array),
                 GLIMMER_FIELD_FLAGS(BuyItemTemplates, Array), GLIMMER_FIELD_FLAGS(WatchAdsTemplates, Array))
};

}  // namespace app
