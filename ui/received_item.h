#pragma once

#include <cstdint>
#include <string>

#include "domain/ui/ui_types.h"

namespace ui {

// One bonus the player received from an offer or a bank purchase.
struct ReceivedItem {
  BonusType OfferBonusType = BonusType::IncreaseInventory;
  // The item or collectable id of an item bonus.
  std::string CollectItemId;
  std::int32_t Count = 0;
};

}  // namespace ui
