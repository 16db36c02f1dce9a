#pragma once

#include <cstdint>
#include <string>

#include "domain/app/collectible_flags.h"

namespace ui {

// One card of the inventory grid, made afresh at every rebuild from the inventory and the catalogue.
struct InventoryItem {
  std::string ID;
  // The type of the item's collectable group; 0 for an item of no group.
  app::CollectibleGroupType CollectibleGroupType{};
  std::int32_t Quantity = 0;
  // A familiar or a plant card.
  bool IsCollectable = false;
  std::int32_t Stars = 0;
  // The icon's sprite name.
  std::string TextureName;
};

}  // namespace ui
