#pragma once

#include "app/items/collectable_groups_db.h"
#include "domain/app/collectible_flags.h"
#include "domain/progress/daily_quest.h"

namespace progress {

// How one daily quest counts what the heroine collects and buys, and where its cards count. These belong to
// the quest record, which lives with the stored vocabulary below the item catalogue; so they are kept here,
// over the record. A quest without a target counts nothing and suits nowhere (the model reports it).
struct DailyQuestCounting {
  // Counts the item into the quest's pool: only items of the quest's kind; with a group that matches the
  // first target (by unlock or by location) a card adds to the pool entry of its id or opens one; without a
  // group, or with one that does not match, only wares (Item) are appended, never merged.
  static void AddItem(DailyQuest& quest, const CollectibleParamForDailyQuests& item, const app::CollectibleGroup* group);
  // Whether cards collected now count: always for a target not checked by unlock; else when the target's
  // unlocks hold every flag of the last visited location's unlock (a place that gives none suits all).
  static bool IsSuitable(const DailyQuest& quest, app::UnlockID lastVisitedUnlock);
  // The first target, or null when there is none.
  static const CollectibleParamForDailyQuests* FirstTarget(const DailyQuest& quest);
};

}  // namespace progress
