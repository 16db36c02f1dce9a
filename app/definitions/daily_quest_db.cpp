/*
 * Serves quest templates from the four per-activity lists: one at random for a given activity, or
 * all of them in a row. Both ways hand out pointers into the database's own vectors, so the lists
 * must stay unchanged, and the database alive, while a pointer is in use.
 */
#include "app/definitions/daily_quest_db.h"

#include "core/enumerable_extensions.h"
#include "engine/log.h"

namespace app {

const progress::DailyQuestTemplate* DailyQuestDB::GetTemplateByActivity(progress::DailyActivity activity) const {
  const std::vector<progress::DailyQuestTemplate>* templates = nullptr;
  const char* name = nullptr;
  switch (activity) {
    case progress::DailyActivity::BuyItem:
      templates = &BuyItemTemplates;
      // The name goes only into the error text below, so it need not match the enumerator.
      name = "BuyItems";
      break;
    case progress::DailyActivity::PhotoFamiliar:
      templates = &PhotoFamiliarTemplates;
      name = "PhotoFamiliar";
      break;
    case progress::DailyActivity::CutThePlant:
      templates = &CutPlantTemplates;
      name = "CutPlant";
      break;
    case progress::DailyActivity::WatchAds:
      templates = &WatchAdsTemplates;
      name = "WatchAds";
      break;
    default: return nullptr;
  }
  if (templates->empty()) {
    engine::Log::Error(std::string("Templates of activity \"") + name + "\" is not exists");
    return nullptr;
  }
  // Drawing among addresses gives back a pointer to the stored template, not to a copy in this
  // local vector.
  std::vector<const progress::DailyQuestTemplate*> choices;
  choices.reserve(templates->size());
  for (const auto& t : *templates) choices.push_back(&t);
  return core::EnumerableExtensions::RandomElement(choices);
}

std::vector<const progress::DailyQuestTemplate*> DailyQuestDB::GetAllTemplates() const {
  std::vector<const progress::DailyQuestTemplate*> all;
  for (const auto* list : {&PhotoFamiliarTemplates, &CutPlantTemplates, &BuyItemTemplates, &WatchAdsTemplates})
    for (const auto& t : *list) all.push_back(&t);
  return all;
}

}  // namespace app
