/*
 * Keeps a copy of the price list and the current step, which is the index of the next price in
 * that list. A purchase reads the price, pays through the wallet, then advances the step and
 * writes it to the game state. The saved step is read at injection and again whenever the state is
 * replaced, so the copy follows the loaded game.
 */
#include "app/models/inventory_incresable.h"

#include <string>

#include "engine/log.h"

namespace app {
namespace {

constexpr const char* kNoPrices = "No data of UpInventory hard cost";

}  // namespace

void InventoryIncresable::OnInjected() {
  _upSettingList.clear();
  if (UpInventorySettings) {
    auto prices = UpInventorySettings->HardToUpInventory();
    _upSettingList.assign(prices.begin(), prices.end());
  }
  // The price list must be filled before this call, because the step is clamped to its size.
  ReadSavedStep();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &InventoryIncresable::ReadSavedStep));
}

void InventoryIncresable::OnDispose() {
  if (SaveController) {
    // Names the same object and method as the subscription, so that a later replacement no longer
    // calls this object.
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &InventoryIncresable::ReadSavedStep));
  }
}

void InventoryIncresable::ReadSavedStep() {
  GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _currentInventoryLvl = state ? state->UpInventorySlotLvl : 0;
  // The cast to a signed number makes this -1 for an empty list instead of wrapping round.
  const auto last = static_cast<std::int32_t>(_upSettingList.size()) - 1;
  if (!_upSettingList.empty() && (_currentInventoryLvl < 0 || _currentInventoryLvl > last)) {
    engine::Log::Error("Saved inventory capacity step " + std::to_string(_currentInventoryLvl) +
                       " is outside the price list of " + std::to_string(_upSettingList.size()) + " steps");
    // With five prices the last step is 4: a saved 7 becomes 4 and a saved -2 becomes 0. Only the
    // copy is corrected here, not the game state.
    _currentInventoryLvl = _currentInventoryLvl < 0 ? 0 : last;
  }
}

std::int32_t InventoryIncresable::GetIncreaseInventoryPrice() const {
  if (_upSettingList.empty()) {
    engine::Log::Warning(kNoPrices);
    return 0;
  }
  // The index is within the list because the step is clamped when read and never advanced past the
  // end.
  return _upSettingList[static_cast<std::size_t>(_currentInventoryLvl)];
}

bool InventoryIncresable::IncreaseInventoryCapacity() {
  if (_upSettingList.empty()) {
    engine::Log::Warning(kNoPrices);
    return false;
  }
  const std::int32_t price = GetIncreaseInventoryPrice();
  if (CurrencyModel->GetCurrentCurrency(CurrencyType::Hard) >= price) {
    CurrencyModel->SpendCurrency(price, CurrencyType::Hard);
    // Comes after the price has been read and paid, since advancing changes which price applies.
    ChangeCurrentInvUpLevel();
    return true;
  }
  if (AllertHelper) AllertHelper->ShowAllertToBank(CurrencyType::Hard);
  return false;
}

void InventoryIncresable::ChangeCurrentInvUpLevel() {
  // With the prices 10, 20 and 30 the step stops at 2, so the third purchase and those after it
  // cost 30.
  if (_currentInventoryLvl >= static_cast<std::int32_t>(_upSettingList.size()) - 1) return;
  ++_currentInventoryLvl;
  if (GameState* state = SaveController ? SaveController->GetGameState() : nullptr) {
    state->UpInventorySlotLvl = _currentInventoryLvl;
  }
}

void InventoryIncresable::CollectFamiliar() { CollectPendingCard(PermomentCollectModel.get(), CharacterControl.get()); }

}  // namespace app
