/*
 * Decides for each kind of slot whether its booth shows a ware, and which. The Setup overloads
 * read the slot's state, the season or the availability rules, then finish in Show or Empty, which
 * change the tap flag and the model together. Tool and decoration slots may also return early and
 * leave the booth as it was.
 */
#include "shops/shop_slots_setup_controller.h"

#include <string>

#include "core/enum_info.h"
#include "engine/log.h"
#include "shops/shop_slot.h"

namespace shops {

void ShopSlotsSetupController::Show(ShopSlot& slot, const std::string& itemId, float scale) const {
  // The booth becomes tappable even when no prefab is found; the purchase needs the item, not its
  // model.
  slot.IsActive(true);
  if (auto prefab = TradeHelper ? TradeHelper->GetItemPrefab(itemId) : nullptr)
    slot.SetWareModel(*prefab, scale);
  else
    slot.DestroyWareModel();
}

void ShopSlotsSetupController::Empty(ShopSlot& slot) {
  slot.IsActive(false);
  slot.DestroyWareModel();
}

void ShopSlotsSetupController::Setup(ShopSlot* slot, const InfiniteShopSlotDefinition& slotData) {
  if (!slot) return;
  // Without the availability controller the ware counts as unavailable and the booth is emptied.
  if (ShopWaresAvailabilityController && ShopWaresAvailabilityController->CheckInfiniteWareAvailability(slotData.ItemID()))
    Show(*slot, slotData.ItemID(), 1.f);
  else
    Empty(*slot);
}

void ShopSlotsSetupController::Setup(ShopSlot* slot, const SeasonShopSlotDefinition& slotData) {
  if (!slot) return;
  // Offline there is no season data: the season is closed and the booth stays empty.
  const bool open = SeasonsManager && SeasonsManager->IsSeasonOpen();
  // The currency is asked for while the season is open; otherwise it stays nullopt, which leads to
  // Empty below.
  const auto currency =
      open && SeasonConsumablesModel ? SeasonConsumablesModel->GetConsumableCurrency(slotData.ConsumableType())
                                     : std::nullopt;
  // A consumable priced in another currency than Soft is not shown in a booth.
  if (currency && *currency == app::CurrencyType::Soft)
    Show(*slot, std::string(core::EnumName(slotData.ConsumableType())), 1.f);
  else
    Empty(*slot);
}

void ShopSlotsSetupController::Setup(ShopSlot* slot, const ToolShopSlotDefinition& slotData) {
  if (!slot) return;
  const ToolShopSlotState* state = ShopsSlotsModel ? ShopsSlotsModel->GetToolShopSlotState(slotData.SlotID()) : nullptr;
  if (!state) {
    engine::Log::Error("Can't find slot state for slot with ID = " + std::to_string(slotData.SlotID()));
    return;
  }
  // Neither Show nor Empty runs for a sold-out slot. A newly created ShopSlot is inactive and has
  // no model, so it stays that way.
  if (state->SoldOut) return;
  // The state supplied just the sold-out flag; the ware itself is worked out from the current tool
  // levels.
  const std::string ware = ShopWaresAvailabilityController ? ShopWaresAvailabilityController->GetWareId(slotData) : "";
  if (ware.empty())
    Empty(*slot);
  else
    Show(*slot, ware, 1.f);
}

void ShopSlotsSetupController::Setup(ShopSlot* slot, const DecorShopSlotDefinition& slotData) {
  if (!slot) return;
  const DecorShopSlotState* state =
      ShopsSlotsModel ? ShopsSlotsModel->GetDecorShopSlotState(slotData.SlotID()) : nullptr;
  if (!state) {
    engine::Log::Error("Can't find slot state for slot with ID = " + std::to_string(slotData.SlotID()));
    return;
  }
  if (state->SoldOut) return;
  // A state without a ware is a normal case, so the booth is emptied with no error line.
  if (state->WareID.empty()) {
    Empty(*slot);
    return;
  }
  // Frames and vases take their scale from the project settings; other kinds, or missing settings,
  // keep 1.
  float scale = 1.f;
  if (ProjectSettingsDb && slotData.DecorType() == DecorType::Frame) scale = ProjectSettingsDb->FrameWareScaleMod();
  if (ProjectSettingsDb && slotData.DecorType() == DecorType::Vase) scale = ProjectSettingsDb->VaseWareScaleMod();
  Show(*slot, state->WareID, scale);
}

}  // namespace shops
