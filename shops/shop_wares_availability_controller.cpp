/*
 * Works out which ware a slot may offer. OnInjected filters the item catalogue once into
 * _decorItems, and each decoration pick then narrows that list by kind, currency, exceptions and
 * league reservation before drawing at random. Tool wares follow from the current tool levels or,
 * for charges, from the active shop's level. An empty id means that there is nothing to offer.
 */
#include "shops/shop_wares_availability_controller.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>

#include "collecting/charge_tools_db.h"
#include "core/enum_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "shops/shops_manager.h"

namespace shops {

void ShopWaresAvailabilityController::DeclareDependencies(core::di::DependencySink& d) {
  d("ChargeToolsModel", ChargeToolsModel);
  d("ToolsModel", ToolsModel);
  d("ShopsModel", ShopsModel);
  d("ShopsManager", ShopsManager);
  d("ItemDb", ItemDb);
  d("ShopsSlotsModel", ShopsSlotsModel);
  d("AtticModel", AtticModel);
  d("AtticMediator", AtticMediator);
  d("AtticSlotCountDb", AtticSlotCountDb);
  d("TradeHelper", TradeHelper);
  Injectable::DeclareDependencies(d);
}

void ShopWaresAvailabilityController::OnInjected() {
  // Starting from an empty list keeps a repeated injection from entering decorations twice, which
  // would raise their chance of being drawn.
  _decorItems.clear();
  if (!ItemDb) return;
  for (const auto& item : ItemDb->Items) {
    const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
    const auto* tradable = item ? item->GetComponent<app::Tradable>() : nullptr;
    // Both components are needed: the kind comes from one and the currency from the other. Items
    // added to the catalogue later are not seen until this runs again.
    if (decor && tradable) _decorItems.push_back({item, decor->DecorType, tradable->CurrencyType});
  }
}

bool ShopWaresAvailabilityController::CheckInfiniteWareAvailability(const std::string& itemId) const {
  return ChargeToolsModel && ChargeToolsModel->IsChargeable<collecting::Battery>(itemId);
}

std::string ShopWaresAvailabilityController::GetWareId(const ToolShopSlotDefinition& slotData) {
  using collecting::ToolType;
  switch (slotData.ToolType()) {
    // The one upgrade on offer is from level 1 to level 2; at any other level the slot has no
    // ware. The sickle follows the same rule.
    case ToolType::Camera: return ToolsModel && ToolsModel->CameraLevel() == 1 ? "CameraLevel2" : "";
    case ToolType::Sickle: return ToolsModel && ToolsModel->SickleLevel() == 1 ? "SickleLevel2" : "";
    case ToolType::CameraCharge:
    case ToolType::ShovelCharge: {
      // A charge tool depends on the level of the shop the player is in, so this branch gives a
      // ware only while a shop is active.
      const auto shop = ShopsManager ? ShopsManager->ActiveShopId() : std::nullopt;
      if (!shop) {
        engine::Log::Error("No active shop; no ware for tool slot " + std::to_string(slotData.SlotID()));
        return "";
      }
      if (!ChargeToolsModel || !ShopsModel) return "";
      return ChargeToolsModel->GetNextAvailableSoftChargeToolId(ShopsModel->GetShopLevel(*shop), slotData.ToolType());
    }
    default: return "";
  }
}

// A level or kind without a count is a design error; it counts as no slots (every held copy fills the attic).
std::int32_t ShopWaresAvailabilityController::AtticSlotCount(DecorType decorType) const {
  // Without an attic model the count is looked up for level 0.
  const int level = AtticModel ? AtticModel->Level() : 0;
  if (AtticSlotCountDb) {
    const auto& counts = AtticSlotCountDb->SlotCounts();
    if (auto byLevel = counts.find(level); byLevel != counts.end()) {
      if (auto count = byLevel->second.find(decorType); count != byLevel->second.end()) return count->second;
    }
  }
  engine::Log::Error("No attic slot count for level " + std::to_string(level) + " and " +
                     std::string(core::EnumName(decorType)));
  return 0;
}

std::vector<std::string> ShopWaresAvailabilityController::GetDecorExceptionsList(DecorType decorType) const {
  std::vector<std::string> exceptions;
  if (ShopsSlotsModel) exceptions = ShopsSlotsModel->GetSpawnedDecorWares(decorType);
  const std::int32_t limit = AtticSlotCount(decorType);
  // Counts copies of every stored item, whatever its kind. Other kinds in the result do no harm to
  // a pick, which filters by kind itself.
  std::map<std::string, std::int32_t> held;
  if (AtticMediator) {
    for (const auto& record : AtticMediator->CurrentStorage())
      if (record) ++held[record->ItemId];
  }
  for (const auto& [itemId, count] : held)
    if (count >= limit) exceptions.push_back(itemId);
  // An id that is both on display and at its limit appears twice here; the set in GetWareId merges
  // the two.
  return exceptions;
}

std::string ShopWaresAvailabilityController::GetWareId(const DecorShopSlotDefinition& slotData) {
  const std::vector<std::string> exceptionList = GetDecorExceptionsList(slotData.DecorType());
  // The views point into exceptionList, so that vector must stay alive and unchanged while the set
  // is in use.
  const std::unordered_set<std::string_view> exceptions(exceptionList.begin(), exceptionList.end());
  // Plain pointers suffice because _decorItems shares ownership of the items throughout the pick.
  std::vector<const app::Item*> candidates;
  for (const DecorWare& ware : _decorItems) {
    if (ware.kind != slotData.DecorType() || ware.currency != slotData.CurrencyType()) continue;
    if (exceptions.contains(std::string_view(ware.item->Id))) continue;
    if (TradeHelper && TradeHelper->IsLeagueReserved(ware.item->Id)) continue;
    candidates.push_back(ware.item.get());
  }
  // Must come before the draw, since an empty list has no valid index.
  if (candidates.empty()) return "";
  // The bound is the list's size and relies on Range leaving it out: three candidates give an
  // index from 0 to 2.
  const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(index)]->Id;
}

}  // namespace shops
