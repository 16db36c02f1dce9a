/*
 * Holds the chest's progress as plain data, with two counters, two separate states and a short
 * history. The struct has no logic of its own, so whoever changes the counters must also set the
 * states.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/enum_info.h"
#include "domain/app/record_info.h"

namespace app {

#define GLIMMER_DAILY_QUEST_REWARD_SOFT_BOX_STATE(X) X(InProgress, 0) X(Done, 1)
GLIMMER_ENUM(DailyQuestRewardSoftBoxState, GLIMMER_DAILY_QUEST_REWARD_SOFT_BOX_STATE)

#define GLIMMER_DAILY_QUEST_REWARD_HARD_BOX_STATE(X) X(Closed, 0) X(Opened, 1)
GLIMMER_ENUM(DailyQuestRewardHardBoxState, GLIMMER_DAILY_QUEST_REWARD_HARD_BOX_STATE)

// The daily-quest reward chest.
struct DailyQuestRewardBox {
  std::int32_t NeedCompletedQuestsToOpen = 0;
  std::int32_t CompletedQuests = 0;
  // Value-initialised to number 0, so a new box starts as InProgress and Closed; renumbering the
  // lists above would change that start.
  DailyQuestRewardSoftBoxState SoftState{};
  DailyQuestRewardHardBoxState HardState{};
  // The recent days' chest results for the calendar row.
  std::vector<bool> CompletedHistory{false, false, false};

  GLIMMER_RECORD(DailyQuestRewardBox, "Zerv.Tavik.Data.Definition.Quest.DailyQuestRewardBox", DataContract,
                 GLIMMER_FIELD(NeedCompletedQuestsToOpen), GLIMMER_FIELD(CompletedQuests), GLIMMER_FIELD(SoftState),
                 GLIMMER_FIELD(HardState), GLIMMER_FIELD_FLAGS(CompletedHistory, Array))
};

}  // namespace app
