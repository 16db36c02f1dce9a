/*
 * Edits the booth records inside the live game state, holding only pointers to its Tool and Decor
 * lists. Binding runs at injection and again after each state replacement, and also adds a record
 * for each designed slot that lacks one. The setters that serve both kinds ask the slot database
 * for the slot's type and then change the record in the matching list; a slot without a record is
 * left alone. No method here saves the game, so a caller that needs a change stored must save it.
 */
#include "shops/shops_slots_model.h"

#include "app/time/injected.h"
#include "engine/log.h"
#include "shops/refresh_moment.h"

namespace shops {
namespace {

// The first record with the ID wins. The pointer is borrowed from the list's shared_ptr, so it
// must not be kept across a state replacement.
template <class State>
State* FindSlot(app::GameState::List<State>* states, std::int32_t slotID) {
  if (!states) return nullptr;
  for (const auto& state : *states)
    if (state && state->SlotID == slotID) return state.get();
  return nullptr;
}

}  // namespace

void ShopsSlotsModel::OnInjected() {
  TakeSavedStates();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &ShopsSlotsModel::TakeSavedStates));
}

void ShopsSlotsModel::OnDispose() {
  // Must name the same object and method as the subscription, or the controller would keep a
  // delegate to a disposed model.
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &ShopsSlotsModel::TakeSavedStates));
}

core::DateTime ShopsSlotsModel::Now() const {
  return app::Injected(CurrentTimeProvider, "ShopsSlotsModel", "CurrentTimeProvider").CurrentTimeUtc();
}

core::DateTime ShopsSlotsModel::NextRefresh() const {
  return NextRefreshMoment(Now(), app::Injected(ProjectSettingsDB, "ShopsSlotsModel", "ProjectSettingsDB").SlotsRefreshHourUtc());
}

void ShopsSlotsModel::TakeSavedStates() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // The lists belong to the game state, so both pointers are taken anew here; the old ones would
  // still point into the replaced state.
  _toolSlotStates = state ? &state->ToolShopSlotStates : nullptr;
  _decorSlotStates = state ? &state->DecorShopSlotStates : nullptr;
  if (!state) return;
  for (const auto& decor : *_decorSlotStates) {
    if (decor && decor->WareID.IsNull()) {
      engine::Log::Warning("[ShopsSlotsModel] Stored booth " + std::to_string(decor->SlotID) + " has a null ware; read as none");
      // Null is rewritten to the value a new or emptied booth gets, so an empty booth has a single
      // form in the saved list.
      decor->WareID = "";
    }
  }
  if (!ShopSlotsDB) return;
  for (std::int32_t id : ShopSlotsDB->GetSlotIDsByType(ShopSlotType::Tool)) {
    // Existing records are kept as they are, which makes repeated runs harmless: nothing is
    // doubled and no timestamp is reset.
    if (FindSlot(_toolSlotStates, id)) continue;
    auto added = std::make_shared<ToolShopSlotState>();
    added->SlotID = id;
    added->RefreshTimestamp = NextRefresh();
    _toolSlotStates->push_back(std::move(added));
  }
  for (std::int32_t id : ShopSlotsDB->GetSlotIDsByType(ShopSlotType::Decor)) {
    if (FindSlot(_decorSlotStates, id)) continue;
    auto added = std::make_shared<DecorShopSlotState>();
    added->SlotID = id;
    // The start of the current day is never later than now, so the booth is already due: added at
    // 14:30, it is stamped 00:00 of that day.
    added->RefreshTimestamp = Now().Date();
    added->WareID = "";
    _decorSlotStates->push_back(std::move(added));
  }
}

DecorShopSlotState* ShopsSlotsModel::GetDecorShopSlotState(std::int32_t slotID) { return FindSlot(_decorSlotStates, slotID); }

ToolShopSlotState* ShopsSlotsModel::GetToolShopSlotState(std::int32_t slotID) { return FindSlot(_toolSlotStates, slotID); }

void ShopsSlotsModel::SetDecorSlotWare(std::int32_t slotID, const std::string& itemID) {
  if (auto* state = GetDecorShopSlotState(slotID)) state->WareID = itemID;
}

void ShopsSlotsModel::SetSlotSoldOut(std::int32_t slotID, bool soldOut) {
  switch (app::Injected(ShopSlotsDB, "ShopsSlotsModel", "ShopSlotsDB").GetShopSlotType(slotID)) {
    case ShopSlotType::Decor:
      if (auto* state = GetDecorShopSlotState(slotID)) state->SoldOut = soldOut;
      break;
    case ShopSlotType::Tool:
      if (auto* state = GetToolShopSlotState(slotID)) state->SoldOut = soldOut;
      break;
    default:
      break;
  }
}

// The new moment is worked out from the current time, not from the old timestamp, so one call is
// enough however many refreshes were missed.
void ShopsSlotsModel::UpdateSlotRefreshTimestamp(std::int32_t slotID) {
  switch (app::Injected(ShopSlotsDB, "ShopsSlotsModel", "ShopSlotsDB").GetShopSlotType(slotID)) {
    case ShopSlotType::Decor:
      if (auto* state = GetDecorShopSlotState(slotID)) state->RefreshTimestamp = NextRefresh();
      break;
    case ShopSlotType::Tool:
      if (auto* state = GetToolShopSlotState(slotID)) state->RefreshTimestamp = NextRefresh();
      break;
    default:
      break;
  }
}

void ShopsSlotsModel::RemoveDecorItemIfPossible(const std::string& itemID) {
  // An empty booth shows nothing to take off display.
  if (!_decorSlotStates || itemID.empty()) return;
  for (const auto& state : *_decorSlotStates) {
    if (!state || state->WareID != itemID) continue;
    state->WareID = "";
    // The refresh timestamp stays untouched, so the emptied booth keeps its place in the refresh
    // schedule.
    state->SoldOut = true;
    return;
  }
}

std::vector<std::string> ShopsSlotsModel::GetSpawnedDecorWares(DecorType decorType) const {
  std::vector<std::string> wares;
  if (!_decorSlotStates) return wares;
  const auto& items = app::Injected(ItemDB, "ShopsSlotsModel", "ItemDB");
  for (const auto& state : *_decorSlotStates) {
    if (!state || state->SoldOut || state->WareID.empty()) continue;
    auto item = items.GetById(state->WareID);
    if (!item || item->Id.empty()) {
      engine::Log::Error("Can't find item with ID=" + state->WareID + " in items database!");
      continue;
    }
    const auto* decor = item->GetComponent<app::DecorComponent>();
    // An item without a decoration part is passed over without an error line, unlike one missing
    // from the database.
    if (decor && decor->DecorType == decorType) wares.push_back(state->WareID);
  }
  return wares;
}

}  // namespace shops
