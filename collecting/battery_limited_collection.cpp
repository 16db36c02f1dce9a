/*
 * Keeps the battery slot groups inside the saved game state, working through a raw pointer to the
 * list there rather than on a copy. On injection and after each state replacement the list is
 * fetched, repaired and, if empty, filled from the database. Queries then look a group up by type,
 * and prices come from its definition. Buying and opening are separate steps: BuySlots only takes
 * the currency, and UnlockSlot changes the count and raises the events.
 */
#include "collecting/battery_limited_collection.h"

#include <algorithm>
#include <string>

#include "app/state/game_state.h"
#include "engine/log.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace collecting {
namespace {

void WarnCollection(const std::string& text) { engine::Log::Warning("[BatteryLimitedCollection] " + text); }

}  // namespace

void BatteryLimitedCollection::OnInjected() {
  TakeSavedSlots();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &BatteryLimitedCollection::TakeSavedSlots));
}

void BatteryLimitedCollection::OnDispose() {
  // Pairs with the subscription in OnInjected, so a replaced state no longer reaches this object
  // after disposal.
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &BatteryLimitedCollection::TakeSavedSlots));
}

void BatteryLimitedCollection::TakeSavedSlots() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // The pointer leads into the current game state, so it must be fetched again when that state is
  // replaced; without a state it is null and the queries see an empty list.
  _stateSlots = state ? &state->ChargeToolsState.BatterySlots : nullptr;
  if (!_stateSlots) return;
  ReadSavedSlots();
  // Runs after the repair, so a list that held nothing but null entries is also filled from the
  // database.
  BuildSlotsTemplate();
}

void BatteryLimitedCollection::ReadSavedSlots() {
  SlotList& slots = *_stateSlots;
  std::vector<BatterySlotType> seen;
  // Keeps the first group of each type. Later code relies on this pass: it dereferences entries
  // without a null check, and Group returns the first match.
  std::erase_if(slots, [&](const std::shared_ptr<collecting::BatteryLimitedSlots>& group) {
    if (!group) {
      WarnCollection("An empty saved slot group is left out");
      return true;
    }
    if (std::find(seen.begin(), seen.end(), group->SlotType) != seen.end()) {
      WarnCollection("A second saved slot group of type " + core::EnumToString(group->SlotType) + " is left out");
      return true;
    }
    seen.push_back(group->SlotType);
    return false;
  });
  for (const auto& group : slots) {
    // The count is raised to 0 first, because std::clamp needs an upper bound no lower than its
    // lower one. A saved 6 open of 4 becomes 4 of 4, and 2 of -1 becomes 0 of 0.
    const std::int32_t count = std::max(0, group->SlotCount);
    const std::int32_t open = std::clamp(group->Open, 0, count);
    if (open == group->Open && count == group->SlotCount) continue;
    WarnCollection("The saved slot group " + core::EnumToString(group->SlotType) + " opens " + std::to_string(group->Open) +
         " of " + std::to_string(group->SlotCount) + " slots; read as " + std::to_string(open) + " of " +
         std::to_string(count));
    group->SlotCount = count;
    group->Open = open;
  }
}

void BatteryLimitedCollection::BuildSlotsTemplate() {
  if (_stateSlots && _stateSlots->empty()) InitSlots();
}

void BatteryLimitedCollection::InitSlots() {
  if (!_stateSlots || !ChargeToolsDb) return;
  for (const collecting::BatterySlots& definition : ChargeToolsDb->BatterySlots) {
    auto group = std::make_shared<collecting::BatteryLimitedSlots>();
    group->Open = definition.Open;
    group->SlotCount = definition.SlotCount;
    group->SlotType = definition.SlotType;
    group->OrderClose = definition.OrderClose;
    group->OrderOpen = definition.OrderOpen;
    _stateSlots->push_back(std::move(group));
  }
  // Overrides the open count just copied from the definition: a Start group defined as 2 open of 6
  // begins with 6.
  if (collecting::BatteryLimitedSlots* start = Group(BatterySlotType::Start)) start->Open = start->SlotCount;
}

const BatteryLimitedCollection::SlotList& BatteryLimitedCollection::BatteryLimitedSlots() const {
  // A shared empty list lets callers loop over the result, or hold the reference, when there is no
  // state.
  static const SlotList kNone;
  return _stateSlots ? *_stateSlots : kNone;
}

std::int32_t BatteryLimitedCollection::OpenSlots() const {
  std::int32_t open = 0;
  for (const auto& group : BatteryLimitedSlots()) open += group->Open;
  return open;
}

collecting::BatteryLimitedSlots* BatteryLimitedCollection::Group(BatterySlotType type) const {
  for (const auto& group : BatteryLimitedSlots())
    if (group->SlotType == type) return group.get();
  return nullptr;
}

const collecting::BatterySlots* BatteryLimitedCollection::GetSlotsInfo(BatterySlotType type) const {
  return ChargeToolsDb ? ChargeToolsDb->GetSlotsByType(type) : nullptr;
}

std::int32_t BatteryLimitedCollection::GetSlotOpenPrice(BatterySlotType slotType) const {
  const collecting::BatterySlots* definition = GetSlotsInfo(slotType);
  return definition ? definition->OpenPrice : 0;
}

std::int32_t BatteryLimitedCollection::GetOpenSlotsCount(BatterySlotType slotType) const {
  const collecting::BatteryLimitedSlots* group = Group(slotType);
  return group ? group->Open : 0;
}

std::int32_t BatteryLimitedCollection::GetCloseSlotsCount(BatterySlotType slotType) const {
  const collecting::BatteryLimitedSlots* group = Group(slotType);
  return group ? group->SlotCount - group->Open : 0;
}

bool BatteryLimitedCollection::BuySlots(BatterySlotType slotType) {
  const collecting::BatterySlots* definition = GetSlotsInfo(slotType);
  const collecting::BatteryLimitedSlots* group = Group(slotType);
  if (!definition || !group) return false;
  if (group->Open == group->SlotCount) {
    if (AllertHelper) AllertHelper->ShowSimpleAllert("CHARGETOOLS_ALLSLOTSUNLOCK");
    return false;
  }
  // A missing CurrencyModel is treated like too little currency and ends at the bank alert.
  if (CurrencyModel && CurrencyModel->CheckIfHasEnoughCurrency(definition->OpenPrice, definition->CurrencyType)) {
    CurrencyModel->SpendCurrency(definition->OpenPrice, definition->CurrencyType);
    return true;
  }
  if (AllertHelper) AllertHelper->ShowAllertToBank(definition->CurrencyType);
  return false;
}

void BatteryLimitedCollection::UnlockSlot(BatterySlotType type, std::int32_t quantity) {
  collecting::BatteryLimitedSlots* group = Group(type);
  if (!group) return;
  // Compares the request with the size of the whole group, not with the slots still closed; that
  // case is handled by the clamp below.
  if (group->SlotCount < quantity) {
    group->Open = group->SlotCount;
    toolkit::DebugLogExtensions::LogError(*this, "Мало слотов для открытия.");
  } else if (quantity == 0) {
    group->Open = group->SlotCount;
  } else {
    // Callers open one slot after BuySlots has found one closed; a larger request is clamped so that it
    // never opens slots the group does not have.
    const std::int32_t open = group->Open + std::max(0, quantity);
    // With 3 of 4 open, a request for 2 gives 5, is cut to 4 and logs the error. A negative
    // request opens nothing, yet both events are still raised.
    group->Open = std::min(open, group->SlotCount);
    if (open > group->SlotCount) toolkit::DebugLogExtensions::LogError(*this, "Мало слотов для открытия.");
  }
  // Copied before the events: a handler that calls ResetSlots would free the group, and reading it
  // afterwards would be invalid.
  const std::int32_t open = group->Open;
  CollectionUpdate.Raise();
  BatterySlotsUnlocked.Raise(type, open);
}

void BatteryLimitedCollection::LockSlot(BatterySlotType type) {
  if (collecting::BatteryLimitedSlots* group = Group(type)) group->Open = 0;
}

void BatteryLimitedCollection::OpenExtraSlots() { UnlockSlot(BatterySlotType::Extra, 0); }

void BatteryLimitedCollection::ResetSlots() {
  CollectionUpdate.Raise();
  if (!_stateSlots) return;
  // Emptying the list in place keeps _stateSlots valid and the saved state up to date. Without a
  // database InitSlots adds nothing, so the list stays empty.
  _stateSlots->clear();
  InitSlots();
}

}  // namespace collecting
