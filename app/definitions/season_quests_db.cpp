/*
 * Makes season errands from design templates and tests the design data. A draw takes the template
 * first; the copying constructor then picks the giver, so one errand uses up to two numbers of the
 * engine's random generator, and a current engine must exist.
 */
#include "app/definitions/season_quests_db.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace app {

// The quest is cloned, so setting the giver below leaves the template's own quest unchanged.
// `copy.Quest` must not be null, which Check tests for.
SeasonQuestTemplate::SeasonQuestTemplate(const SeasonQuestTemplate& copy, const NpcDB& npcDb)
    : Quest(std::make_shared<scenarios::SeasonQuest>(*copy.Quest)) {
  std::vector<world::InteractiveObjectID> candidates;
  for (const NpcDef& npc : npcDb.Npces)
    if (npc.CanGenerateSeasonQuest) candidates.push_back(npc.ID);
  if (candidates.empty()) {
    engine::Log::Error("Can't find NPC with \"CanGenerateSeasonQuest\" flag");
    return;
  }
  Quest->InteractiveObjectID =
      candidates[engine::Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.size()))];
}

std::shared_ptr<SeasonQuestTemplate> SeasonQuestsDB::GetSomeSeasonQuestTemplate(const NpcDB& npcdb) const {
  if (SeasonQuests.empty()) return nullptr;
  // The index stays in bounds because Range leaves out its upper end: 3 templates give 0 to 2.
  const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(SeasonQuests.size()));
  return std::make_shared<SeasonQuestTemplate>(SeasonQuests[index], npcdb);
}

bool SeasonQuestsDB::Check(std::string& error) const {
  if (SeasonQuests.empty()) {
    error = "SeasonQuests holds no template";
    return false;
  }
  for (const SeasonQuestTemplate& entry : SeasonQuests) {
    if (!entry.Quest) {
      error = "a season quest template is null";
      return false;
    }
    // Pairs each list with its name for the error text; Dialog is tested first.
    for (const auto& [lines, name] :
         {std::pair{&entry.Quest->Dialog, "Dialog"}, std::pair{&entry.Quest->FinalDialog, "FinalDialog"}}) {
      if (lines->empty()) {
        error = "the season quest \"" + entry.Quest->Id + "\" has no " + name + " line";
        return false;
      }
    }
  }
  if (TimeRewardCoupleTable.empty()) {
    error = "TimeRewardCoupleTable has no row";
    return false;
  }
  return true;
}

}  // namespace app
