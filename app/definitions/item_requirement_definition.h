#pragma once

#include <cstdint>
#include <string>

#include "domain/app/inventory_id.h"

namespace app {

// A collect target of a quest, built by the scenarios' quest-passing command.
struct ItemRequirementDefinition {
  InventoryType Type{};
  std::string ItemName;
  std::int32_t Quantity = 0;
};

}  // namespace app
