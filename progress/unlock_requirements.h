#pragma once

#include <cstdint>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/player_items_model.h"
#include "core/date_time.h"

namespace progress {

// Played with the chroma key when an unlock or an upgrade level is completed.
inline constexpr char kUnlockAreaVideo[] = "UnlockArea.mp4";

// The card requirements of an unlock or an upgrade level, as both models count and take them: a requirement
// whose ID names a collectable group counts every card of the group's items together.
class UnlockRequirements {
 public:
  // Every requirement held in its quantity; true for none.
  static bool AreHeld(app::IPlayerItemsModel& items, const app::CollectableGroupsDB* groups,
                      const std::vector<app::UnlockRequirementDefinition>& requirements);
  // Takes them in design order: a group one unit at a time from the first of its items held, an item in one
  // removal. A group unit for which nothing is held is skipped.
  static void Take(app::IPlayerItemsModel& items, const app::CollectableGroupsDB* groups,
                   const std::vector<app::UnlockRequirementDefinition>& requirements);
};

// Whole seconds from `now` to `end`, truncated toward zero and clamped to 32 bits: a record that never
// started carries the minimum date, seventy billion seconds ago.
std::int32_t SecondsTill(core::DateTime end, core::DateTime now);

}  // namespace progress
