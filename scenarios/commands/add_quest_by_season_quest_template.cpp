/*
 * Execute filters the card groups, splits the season quest's amount over up to three random picks,
 * then swaps the quest of the same id for the new collect quest. The quest log is touched only
 * after the targets are complete, so a run without candidates leaves the old quest in place.
 */
#include "scenarios/commands/add_quest_by_season_quest_template.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "app/time/injected.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace scenarios::commands {
namespace {

// The mask test asks that all of the group's unlock bits be completed: a group with bits 0110
// passes for 0111 but not for 0101, and a group with no bits passes for every player. Light cycle
// and weather must both be exactly -1, the value of a group without such a limit.
bool IsCandidate(const app::CollectibleGroup& group, app::UnlockID completed) {
  const bool kind =
      group.GroupType == app::CollectibleGroupType::Familiars || group.GroupType == app::CollectibleGroupType::Plants;
  return kind && (group.UnlockID & completed) == group.UnlockID &&
         group.LightCycle == static_cast<app::LightCycle>(-1) && group.Weather == static_cast<app::Weather>(-1);
}

// A group without items would give a target without a picture; each such group is named once per run.
bool HasItems(const app::CollectibleGroup& group) {
  if (!group.ItemsId.empty()) return true;
  static std::set<std::string> warned;
  // insert reports true only the first time a name goes in, and the static set is shared by all
  // commands of this type, so later draws stay silent.
  if (warned.insert(group.Name).second)
    engine::Log::Warning("[AddQuestBySeasonQuestTemplate] The group \"" + group.Name +
                         "\" lists no items and is left out of season quests");
  return false;
}

// The texture of the group's first item with the most stars.
std::string PictureOf(const app::CollectibleGroup& group, const app::ItemDB& items) {
  std::shared_ptr<const app::Item> picture;
  std::int32_t maxStars = 0;
  for (const std::string& itemId : group.ItemsId) {
    std::shared_ptr<const app::Item> item = items.GetById(itemId);
    const std::int32_t stars = app::ItemExtentions::GetStarsIfExists(*item);
    // The first item is taken even with 0 stars, and the strict comparison keeps the earlier item
    // on a tie: stars 1, 3, 3 give the second item.
    if (!picture || stars > maxStars) {
      picture = std::move(item);
      maxStars = stars;
    }
  }
  return picture ? app::ItemExtensions::GetTextureName(*picture) : std::string();
}

}  // namespace

AddQuestBySeasonQuestTemplate::AddQuestBySeasonQuestTemplate(std::shared_ptr<const SeasonQuest> seasonQuest,
                                                             std::string id,
                                                             world::InteractiveObjectID interactiveObjectID)
    : _id(std::move(id)), _interactiveObjectID(interactiveObjectID), _seasonQuest(std::move(seasonQuest)) {}

void AddQuestBySeasonQuestTemplate::Execute() {
  AddQuest();
  // Done is raised even when no group matched, so the chain goes on to its next command.
  RaiseDone();
}

void AddQuestBySeasonQuestTemplate::AddQuest() {
  const auto& groups = app::Injected(CollectableGroupsDb, "AddQuestBySeasonQuestTemplate", "CollectableGroupsDb");
  const app::UnlockID completed =
      app::Injected(UnlocksModel, "AddQuestBySeasonQuestTemplate", "UnlocksModel").GetUnlockState();
  // The pointers refer into the database's own list and are used only within this call.
  std::vector<const app::CollectibleGroup*> candidates;
  for (const app::CollectibleGroup& group : groups.CollectibleGroups)
    if (IsCandidate(group, completed) && HasItems(group)) candidates.push_back(&group);
  if (candidates.empty()) {
    engine::Log::Error("No matches by filter");
    return;
  }

  const app::ItemDB& items = app::Injected(ItemDb, "AddQuestBySeasonQuestTemplate", "ItemDb");
  engine::Random& random = engine::Engine::Current().GetRandom();
  std::vector<std::shared_ptr<progress::CollectibleParam>> targets;
  std::int32_t remaining = _seasonQuest->TargetsAmount;
  // An amount of 5 may split as 2, then 1, and the third pick takes the remaining 2. If the first
  // pick draws all 5, the loop ends with one target.
  for (int pick = 0; pick < 3 && remaining >= 1; ++pick) {
    const app::CollectibleGroup& group = *candidates[random.Range(0, static_cast<int>(candidates.size()))];
    // Range excludes its upper bound, so 1 is added to let a pick take everything left; at the
    // largest int32 the addition would overflow and is left out.
    const std::int32_t upper = remaining < std::numeric_limits<std::int32_t>::max() ? remaining + 1 : remaining;
    const std::int32_t count = pick == 2 ? remaining : random.Range(1, upper);
    // The same group can be drawn again. Its counts are then added up, so draws of 2 and 3 give
    // one entry of 5 and not two entries for one group.
    auto same = std::ranges::find_if(targets, [&](const auto& t) { return t->CollectItemName == group.Name; });
    if (same != targets.end()) {
      (*same)->NeedToCollect += count;
    } else {
      auto target = std::make_shared<progress::CollectibleParam>();
      target->CollectItemName = group.Name;
      target->CollectItemTexture = PictureOf(group, items);
      target->Collected = 0;
      target->NeedToCollect = count;
      targets.push_back(std::move(target));
    }
    remaining -= count;
  }

  progress::IQuestsModel& quests = app::Injected(QuestsModel, "AddQuestBySeasonQuestTemplate", "QuestsModel");
  bool mark = false;
  if (const std::shared_ptr<progress::IQuest> old = quests.GetQuestById(_id)) {
    // The mark must be read before the removal, as the new quest is created from scratch and gets
    // it as an argument.
    mark = old->GetMark();
    quests.RemoveQuest(_id);
  }
  quests.AddNewCollectibleQuest(_seasonQuest->Id, _seasonQuest->Title, _seasonQuest->Description, _interactiveObjectID,
                                targets, mark);
}

void AddQuestBySeasonQuestTemplate::Undo() {
  app::Injected(QuestsModel, "AddQuestBySeasonQuestTemplate", "QuestsModel").RemoveQuest(_id);
}

void AddQuestBySeasonQuestTemplate::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("UnlocksModel", UnlocksModel);
  d("CollectableGroupsDb", CollectableGroupsDb);
  d("ItemDb", ItemDb);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
