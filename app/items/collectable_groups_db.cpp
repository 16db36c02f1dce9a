/*
 * Searches the groups by name, item or type, handing out pointers into CollectibleGroups that
 * dangle once that vector reallocates.
 */
#include "app/items/collectable_groups_db.h"

#include <algorithm>

namespace app {

bool CollectibleGroup::IsRareable() const {
  // Both must be restricted: a group with a set time of day but Weather -1 is not rareable.
  return core::ToInt(LightCycle) != -1 && core::ToInt(Weather) != -1;
}

const CollectibleGroup* CollectableGroupsDB::GetByID(std::string_view id) const {
  for (const auto& group : CollectibleGroups)
    if (group.Name == id) return &group;
  return nullptr;
}

const CollectibleGroup* CollectableGroupsDB::GetByItemID(std::string_view itemId) const {
  for (const auto& group : CollectibleGroups)
    if (std::find(group.ItemsId.begin(), group.ItemsId.end(), itemId) != group.ItemsId.end()) return &group;
  return nullptr;
}

std::vector<const CollectibleGroup*> CollectableGroupsDB::OfType(CollectibleGroupType type) const {
  // Keeps array order; empty when no group has the type.
  std::vector<const CollectibleGroup*> groups;
  for (const auto& group : CollectibleGroups)
    if (group.GroupType == type) groups.push_back(&group);
  return groups;
}

}  // namespace app
