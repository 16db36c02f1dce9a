/*
 * Models daily quests in two forms that share one item type: the quest as saved in the player's
 * state, and the design template with a count range and texts. Both hold their targets and rewards
 * as lists of shared item entries. An entry can be narrowed to an unlock group or a location, and
 * a flag beside each value says whether it applies.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/inventory_id.h"
#include "domain/app/record_info.h"

namespace progress {

#define GLIMMER_DAILY_ACTIVITY(X) \
  X(BuyItem, 0) X(LikeAttic, 1) X(PhotoFamiliar, 2) X(CutThePlant, 3) X(FindSylkItems, 4) X(WatchAds, 5)
GLIMMER_ENUM(DailyActivity, GLIMMER_DAILY_ACTIVITY)

// A target, an entry of the counted pool or a reward item of a daily quest.
struct CollectibleParamForDailyQuests {
  // Declared explicitly because the other constructors suppress the implicit one; it leaves both
  // checks off and the quantity at 0.
  CollectibleParamForDailyQuests() = default;
  CollectibleParamForDailyQuests(app::InventoryId id, std::int32_t quantity) : Id(std::move(id)), Quantity(quantity) {}
  // The type of the third argument picks the filter. An unlock id turns on CheckByUnlockID and
  // leaves CheckByLocation false, so an entry with quantity 3 and a group means three pieces
  // restricted by that group only.
  CollectibleParamForDailyQuests(app::InventoryId id, std::int32_t quantity, app::UnlockID groupUnlockIDTargets)
      : GroupUnlockIDTargets(groupUnlockIDTargets), CheckByUnlockID(true), Id(std::move(id)), Quantity(quantity) {}
  // The location counterpart; no constructor turns on both checks.
  CollectibleParamForDailyQuests(app::InventoryId id, std::int32_t quantity, app::Location locationTargets)
      : LocationTargets(locationTargets), CheckByLocation(true), Id(std::move(id)), Quantity(quantity) {}

  app::UnlockID GroupUnlockIDTargets{};
  app::Location LocationTargets{};
  // The flags are needed because the two enum fields above hold a zero value even when nobody set
  // them, so the value alone cannot show whether a restriction is meant.
  bool CheckByUnlockID = false;
  bool CheckByLocation = false;
  app::InventoryId Id;
  std::int32_t Quantity = 0;

  GLIMMER_RECORD(CollectibleParamForDailyQuests, "Zerv.Tavik.Data.State.CollectibleParamForDailyQuests",
                 DataContract, GLIMMER_FIELD(GroupUnlockIDTargets), GLIMMER_FIELD(LocationTargets),
                 GLIMMER_FIELD(CheckByUnlockID), GLIMMER_FIELD(CheckByLocation), GLIMMER_FIELD(Id),
                 GLIMMER_FIELD(Quantity))
};

struct DailyQuest {
#define GLIMMER_DAILY_QUEST_STATE(X) X(InProgress, 0) X(Done, 1)
  // Has to precede State, which uses the type.
  GLIMMER_NESTED_ENUM(DailyQuestState, GLIMMER_DAILY_QUEST_STATE)

  core::NullableString Name;
  core::NullableString Description;
  // The default is BuyItem, so an activity that was never set looks like a real one.
  DailyActivity ActivityType{};
  // Copying one of these lists copies the pointers, not the entries, so a Quantity changed through
  // one copy shows in the other.
  std::vector<std::shared_ptr<CollectibleParamForDailyQuests>> AddedItemsPool;
  std::vector<std::shared_ptr<CollectibleParamForDailyQuests>> Targets;
  std::vector<std::shared_ptr<CollectibleParamForDailyQuests>> Rewards;
  DailyQuestState State{};
  std::int32_t Soft = 0;

  GLIMMER_RECORD(DailyQuest, "Zerv.Tavik.Data.State.DailyQuest", DataContract, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(Description), GLIMMER_FIELD(ActivityType), GLIMMER_FIELD(AddedItemsPool),
                 GLIMMER_FIELD(Targets), GLIMMER_FIELD(Rewards), GLIMMER_FIELD(State), GLIMMER_FIELD(Soft))
};

// One template of the daily-quest design database (not a data contract: members may be absent).
struct DailyQuestTemplate {
  std::string Description;
  std::string DescriptionForSpot;
  std::int32_t MinCount = 0;
  std::int32_t MaxCount = 0;
  // Same pointer type as in DailyQuest: assigning this list to a quest shares the entries, and a
  // later change to them would reach the template too.
  std::vector<std::shared_ptr<CollectibleParamForDailyQuests>> Targets;
  std::vector<std::shared_ptr<CollectibleParamForDailyQuests>> Rewards;
  std::int32_t Soft = 0;

  GLIMMER_RECORD(DailyQuestTemplate, "Zerv.Tavik.Data.State.DailyQuestTemplate", Plain, GLIMMER_FIELD(Description),
                 GLIMMER_FIELD(DescriptionForSpot), GLIMMER_FIELD(MinCount), GLIMMER_FIELD(MaxCount),
                 GLIMMER_FIELD_FLAGS(Targets, Array), GLIMMER_FIELD_FLAGS(Rewards, Array), GLIMMER_FIELD(Soft))
};

}  // namespace progress
