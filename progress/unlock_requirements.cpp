/*
 * Checks and takes the cards an unlock or an upgrade level asks for, and measures the time left of
 * a wait. AreHeld only reads, while Take changes the inventory and does not report a shortfall, so
 * callers run AreHeld first.
 */
#include "progress/unlock_requirements.h"

#include <algorithm>
#include <limits>

namespace progress {

bool UnlockRequirements::AreHeld(app::IPlayerItemsModel& items, const app::CollectableGroupsDB* groups,
                                 const std::vector<app::UnlockRequirementDefinition>& requirements) {
  for (const auto& requirement : requirements) {
    // With items A and B in a group, 2 of A and 1 of B held count as 3 and satisfy a quantity of
    // 3.
    const bool isGroup = groups && groups->GetByID(requirement.ID);
    const std::int32_t held = isGroup ? items.GetCollectableGroupItemsQuantity(requirement.ID)
                                      : items.GetConcreteItemQuantity(requirement.ID);
    if (held < requirement.Quantity) return false;
  }
  return true;
}

void UnlockRequirements::Take(app::IPlayerItemsModel& items, const app::CollectableGroupsDB* groups,
                              const std::vector<app::UnlockRequirementDefinition>& requirements) {
  app::ILimitedItemCollection& inventory = items.Inventory();
  for (const auto& requirement : requirements) {
    const app::CollectibleGroup* group = groups ? groups->GetByID(requirement.ID) : nullptr;
    if (!group) {
      if (requirement.Quantity > 0) inventory.Remove(requirement.ID, requirement.Quantity);
      continue;
    }
    // For that same group a quantity of 3 takes A, A, then B. The break ends the search after one
    // card; without it a unit would take one of every item held.
    for (std::int32_t unit = 0; unit < requirement.Quantity; ++unit) {
      for (const auto& item : group->ItemsId) {
        if (inventory.GetQuantity(item) >= 1) {
          inventory.Remove(item, 1);
          break;
        }
      }
    }
  }
}

std::int32_t SecondsTill(core::DateTime end, core::DateTime now) {
  // Integer division of the ticks truncates toward zero, as the fractional total would.
  const std::int64_t seconds = (end - now).Ticks() / core::TimeSpan::TicksPerSecond;
  // The clamp comes before the cast because a far-off date does not fit 32 bits and would
  // otherwise turn into an unrelated number, perhaps a positive one.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace progress
