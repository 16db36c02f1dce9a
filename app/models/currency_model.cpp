/*
 * Works directly on the balances inside the game state, which Wallet() reaches through a pointer
 * taken at injection. Each change is checked first, then applied, then announced, so event
 * handlers already read the new balance.
 */
#include "app/models/currency_model.h"

#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace app {

// Without a controller or a state the pointer stays null, which shows only when Wallet() is first
// used.
void CurrencyModel::OnInjected() {
  GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _currencyState = state ? &state->CurrencyState : nullptr;
}

CurrencyState& CurrencyModel::Wallet() const {
  if (!_currencyState) throw std::logic_error("CurrencyModel used without a game state");
  return *_currencyState;
}

std::int32_t CurrencyModel::GetCurrentCurrency(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Hard: return Wallet().CurrencyHard;
    case CurrencyType::Soft: return Wallet().CurrencySoft;
  }
  return 0;
}

CurrencyData CurrencyModel::GetCurrencyData() const {
  return CurrencyData(Wallet().CurrencyHard, Wallet().CurrencySoft);
}

bool CurrencyModel::CheckIfHasEnoughCurrency(std::int32_t quantity, CurrencyType type) const {
  switch (type) {
    case CurrencyType::Hard: return Wallet().CurrencyHard >= quantity;
    case CurrencyType::Soft: return Wallet().CurrencySoft >= quantity;
  }
  // An unlisted type is never affordable, so SpendCurrency refuses it before choosing a balance.
  return false;
}

void CurrencyModel::GainCurrency(std::int32_t quantity, CurrencyType type) {
  if (quantity <= 0) {
    engine::Log::Error("Can't gain 0 or less currency of type " + core::EnumToString(type));
    return;
  }
  if (type == CurrencyType::Hard) {
    // A balance of 2147483640 that gains 100 stops at 2147483647.
    Wallet().CurrencyHard = SaturatingAdd(Wallet().CurrencyHard, quantity, "hard currency balance");
  } else if (type == CurrencyType::Soft) {
    Wallet().CurrencySoft = SaturatingAdd(Wallet().CurrencySoft, quantity, "soft currency balance");
  }
  MoneyUpdated.Raise(type);
}

void CurrencyModel::SpendCurrency(std::int32_t quantity, CurrencyType type) {
  // A negative quantity would pass the balance check and add money: spending -50 from 100 would
  // leave 150.
  if (quantity <= 0) {
    engine::Log::Error("Can't spend 0 or less currency of type " + core::EnumToString(type));
    return;
  }
  if (!CheckIfHasEnoughCurrency(quantity, type)) {
    engine::Log::Error("Can't spend more currency of type " + core::EnumToString(type) + " than is available!");
    return;
  }
  if (type == CurrencyType::Hard) {
    Wallet().CurrencyHard -= quantity;
  } else {
    // Only soft currency gets here, since the check above has turned away unlisted types.
    Wallet().CurrencySoft -= quantity;
  }
  MoneyUpdated.Raise(type);
  OnSpendCurrency.Raise(type, quantity);
}

void CurrencyModel::SpendCurrency(const CurrencyData& price) {
  if (!GetCurrencyData().IsEnough(price)) {
    engine::Log::Error("Can't spend more currency than is available!");
    return;
  }
  // Both parts are taken before the first event, so a handler of the soft event already sees the
  // new hard balance. A price of 30 soft and 2 hard leaves 70 and 3 of 100 and 5.
  Wallet().CurrencySoft -= price.Soft();
  Wallet().CurrencyHard -= price.Hard();
  if (price.Soft() > 0) {
    MoneyUpdated.Raise(CurrencyType::Soft);
    OnSpendCurrency.Raise(CurrencyType::Soft, price.Soft());
  }
  if (price.Hard() > 0) {
    MoneyUpdated.Raise(CurrencyType::Hard);
    OnSpendCurrency.Raise(CurrencyType::Hard, price.Hard());
  }
}

// With 200 soft, only a quantity of exactly 200 gives true; 199, 201 and any hard amount give
// false.
bool CurrencyModel::CheckIfShowAlert(std::int32_t quantity, CurrencyType type) const {
  return type == CurrencyType::Soft && quantity == Wallet().CurrencySoft;
}

}  // namespace app
