/*
 * Turns a tapped slot's definition into a ShopWare and raises SlotOpened with it. Each Open
 * overload finds the item id its own way, WareOf fills in price, currency and texture, and the
 * overload then sets the quantity. A null from WareOf ends the opening before the event.
 */
#include "shops/shop_slots_open_controller.h"

#include <algorithm>

#include "app/items/item_component.h"
#include "collecting/charge_tools_db.h"
#include "core/enum_info.h"
#include "engine/log.h"

namespace shops {

std::shared_ptr<ShopWare> ShopSlotsOpenController::WareOf(const std::string& itemId) const {
  auto item = ItemDb ? ItemDb->GetById(itemId) : nullptr;
  if (!item || item->Id.empty()) {
    engine::Log::Error("Can't find item with ID=" + itemId + " in items database!");
    return nullptr;
  }
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable) {
    engine::Log::Error("Item with ID=" + itemId + " is not tradable!");
    return nullptr;
  }
  auto ware = std::make_shared<ShopWare>();
  ware->ID = itemId;
  ware->Price = tradable->Price;
  ware->CurrencyType = tradable->CurrencyType;
  ware->IsCollectable = false;
  // The texture is optional: an item without this component still yields a ware.
  if (const auto* inventoriable = item->GetComponent<app::Inventoriable>()) ware->TextureName = inventoriable->TextureName;
  return ware;
}

// Without a TradeHelper nothing counts as affordable, so the quantity becomes 0 and the slot still
// opens.
std::int32_t ShopSlotsOpenController::Affordable(const ShopWare& ware, std::int32_t quantity) const {
  return TradeHelper ? TradeHelper->GetAffordableQuantity(quantity, ware.Price, ware.CurrencyType) : 0;
}

void ShopSlotsOpenController::Open(const InfiniteShopSlotDefinition& slotData) {
  auto ware = WareOf(slotData.ItemID());
  if (!ware) return;
  std::int32_t quantity = Affordable(*ware, slotData.StackQuantity());
  // Batteries have a second limit besides the wallet. With a stack of 10, 6 affordable and 4 left
  // in the allowance, Quantity is 4, while the event still carries 10 as the stock.
  if (ChargeToolsModel && ChargeToolsModel->IsChargeable<collecting::Battery>(slotData.ItemID())) {
    collecting::ChargeToolsTimeManager* allowance = ChargeToolsTimeManager.Get();
    // A missing manager or a negative count is taken as nothing left, which keeps the quantity
    // from going below zero.
    const std::int32_t left = allowance ? std::max(0, allowance->GetAvailableSoftBatteriesCount(0)) : 0;
    quantity = std::min(quantity, left);
  }
  ware->Quantity = quantity;
  ware->Stars = 1;
  SlotOpened.Raise(slotData.SlotID(), ware, slotData.StackQuantity());
}

void ShopSlotsOpenController::OpenSingle(std::int32_t slotID, const std::string& itemId) {
  auto ware = WareOf(itemId);
  if (!ware) return;
  ware->Quantity = Affordable(*ware, 1);
  ware->Stars = 1;
  SlotOpened.Raise(slotID, ware, 1);
}

void ShopSlotsOpenController::Open(const ToolShopSlotDefinition& slotData) {
  // Asks for the ware again at the tap, by the same call that Setup uses to dress the booth, so
  // the answer follows the current tool levels.
  const std::string id = ShopWaresAvailabilityController ? ShopWaresAvailabilityController->GetWareId(slotData) : "";
  OpenSingle(slotData.SlotID(), id);
}

void ShopSlotsOpenController::Open(const DecorShopSlotDefinition& slotData) {
  // Reads the stored ware instead of calling GetWareId, which picks a decoration at random and
  // could name another one than the booth shows.
  const DecorShopSlotState* state = ShopsSlotsModel ? ShopsSlotsModel->GetDecorShopSlotState(slotData.SlotID()) : nullptr;
  OpenSingle(slotData.SlotID(), state ? std::string(state->WareID) : std::string());
}

void ShopSlotsOpenController::Open(const SeasonShopSlotDefinition& slotData) {
  // The enumerator's name serves as the item id, so renaming one breaks this look-up unless the
  // item is renamed too.
  auto ware = WareOf(std::string(core::EnumName(slotData.ConsumableType())));
  if (!ware) return;
  ware->Quantity = 1;
  SlotOpened.Raise(slotData.SlotID(), ware, 1);
}

}  // namespace shops
