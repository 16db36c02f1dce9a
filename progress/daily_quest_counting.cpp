/*
 * Decides by a quest's first target whether a collected or bought item counts, and records what
 * counts in the quest's pool.
 */
#include "progress/daily_quest_counting.h"

#include <memory>

namespace progress {
namespace {

template <class Flags>
bool HoldsEvery(Flags held, Flags wanted) {
  // Extra held flags do not matter, and an empty wanted set matches everything: held 6 holds 2 but
  // not 3.
  return (held & wanted) == wanted;
}

bool MatchesTarget(const CollectibleParamForDailyQuests& target, const app::CollectibleGroup& group) {
  if (target.CheckByUnlockID) return HoldsEvery(group.UnlockID, target.GroupUnlockIDTargets);
  return HoldsEvery(group.Location, target.LocationTargets);
}

}  // namespace

const CollectibleParamForDailyQuests* DailyQuestCounting::FirstTarget(const DailyQuest& quest) {
  return quest.Targets.empty() ? nullptr : quest.Targets.front().get();
}

void DailyQuestCounting::AddItem(DailyQuest& quest, const CollectibleParamForDailyQuests& item,
                                 const app::CollectibleGroup* group) {
  if (static_cast<int>(quest.ActivityType) != static_cast<int>(item.Id.Type)) return;
  const CollectibleParamForDailyQuests* target = FirstTarget(quest);
  if (!target) return;
  if (group && MatchesTarget(*target, *group)) {
    for (const auto& entry : quest.AddedItemsPool) {
      // Entries merge by id name alone; the stars play no part.
      if (entry && entry->Id.Name == item.Id.Name) {
        entry->Quantity += item.Quantity;
        return;
      }
    }
    // The pool gets its own copy, so later additions to Quantity leave the caller's item alone.
    if (item.Id.Type == app::InventoryType::Familiar || item.Id.Type == app::InventoryType::Plant)
      quest.AddedItemsPool.push_back(std::make_shared<CollectibleParamForDailyQuests>(item));
    return;
  }
  // A card whose group does not match falls through to here and is not counted.
  if (item.Id.Type == app::InventoryType::Item)
    quest.AddedItemsPool.push_back(std::make_shared<CollectibleParamForDailyQuests>(item));
}

bool DailyQuestCounting::IsSuitable(const DailyQuest& quest, app::UnlockID lastVisitedUnlock) {
  const CollectibleParamForDailyQuests* target = FirstTarget(quest);
  if (!target) return false;
  if (!target->CheckByUnlockID) return true;
  // The roles are the reverse of MatchesTarget: there the group must hold the target's flags, here
  // the target must hold the place's.
  return HoldsEvery(target->GroupUnlockIDTargets, lastVisitedUnlock);
}

}  // namespace progress
