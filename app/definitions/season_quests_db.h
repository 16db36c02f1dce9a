#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/definitions/npc_db.h"
#include "domain/app/record_info.h"
#include "domain/scenarios/season_quest.h"

namespace app {

// One row of the season reward table: the waiting time of the day's n-th season quest and what it pays.
struct TimeRewardCoupleData {
  // Seconds of the waiting quest.
  std::int32_t Cooldown = 0;
  // Soft currency paid at the end.
  std::int32_t Reward = 0;

  GLIMMER_RECORD(TimeRewardCoupleData, "Zerv.Tavik.Data.Definition.Quest.TimeRewardCoupleData", DataContract,
                 GLIMMER_FIELD(Cooldown), GLIMMER_FIELD(Reward))
};

// A season quest as designed; copying it with the characters makes the quest of a new errand.
class SeasonQuestTemplate {
 public:
  std::shared_ptr<scenarios::SeasonQuest> Quest = std::make_shared<scenarios::SeasonQuest>();

  SeasonQuestTemplate() = default;
  // A copy of the template's quest, given by a character drawn (engine random) among those that may give
  // season quests; without one, the error `Can't find NPC with "CanGenerateSeasonQuest" flag` and the
  // template's own person.
  SeasonQuestTemplate(const SeasonQuestTemplate& copy, const NpcDB& npcDb);

  GLIMMER_RECORD(SeasonQuestTemplate, "Zerv.Tavik.Data.Definition.Quest.SeasonQuestTemplate", DataContract,
                 GLIMMER_FIELD(Quest))
};

// The season quests, a data asset: the UTC time of the daily update, the templates and the reward table.
class SeasonQuestsDB {
 public:
  std::int32_t UpdateHour = 0;
  std::int32_t UpdateMinute = 0;
  std::vector<TimeRewardCoupleData> TimeRewardCoupleTable;

  std::span<const SeasonQuestTemplate> AllSeasonQuests() const { return SeasonQuests; }
  // A new errand from a template drawn uniformly (engine random); null when there is no template.
  std::shared_ptr<SeasonQuestTemplate> GetSomeSeasonQuestTemplate(const NpcDB& npcdb) const;

  // What the game needs of the design data: a template, each with request and thanks lines, and a reward
  // row. False, with the reason naming the entry, otherwise.
  bool Check(std::string& error) const;

  // For code-built tables (tests): the loaded asset's templates are fixed.
  void SetSeasonQuests(std::vector<SeasonQuestTemplate> templates) { SeasonQuests = std::move(templates); }

  GLIMMER_RECORD(SeasonQuestsDB, "Zerv.Tavik.Data.Definition.Quest.SeasonQuestsDB", DataContract,
                 GLIMMER_FIELD(UpdateHour), GLIMMER_FIELD(UpdateMinute), GLIMMER_FIELD_FLAGS(SeasonQuests, Array),
                 GLIMMER_FIELD_FLAGS(TimeRewardCoupleTable, Array))

 private:
  std::vector<SeasonQuestTemplate> SeasonQuests;
};

}  // namespace app
