#pragma once

#include <cstdint>
#include <string>

#include "domain/shops/shop_states.h"

namespace shops {

// The saved states of the walk-in shops' Tool and Decor booths, as the shops manager and the slot visitors
// use them. Infinite and season booths have none.
class IShopsSlotsModel {
 public:
  virtual ~IShopsSlotsModel() = default;
  // The state with that slot id, or null.
  virtual DecorShopSlotState* GetDecorShopSlotState(std::int32_t slotID) = 0;
  virtual ToolShopSlotState* GetToolShopSlotState(std::int32_t slotID) = 0;
  // The Decor booth's ware; nothing for any other booth.
  virtual void SetDecorSlotWare(std::int32_t slotID, const std::string& itemID) = 0;
  // Of a Tool or Decor booth; nothing for any other.
  virtual void SetSlotSoldOut(std::int32_t slotID, bool soldOut) = 0;
  // The Tool or Decor booth next refreshes at the next daily refresh moment.
  virtual void UpdateSlotRefreshTimestamp(std::int32_t slotID) = 0;
};

}  // namespace shops
