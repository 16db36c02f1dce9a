#pragma once

#include <cstdint>
#include <memory>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "engine/event.h"

namespace app {

// The wallet: the one place that reads, gains and spends soft and hard currency. The balances live in the
// game state and are changed in place; every change is announced. Refusals are logged as errors and change
// nothing. Main thread only.
class CurrencyModel : public core::di::Injectable, public core::di::IDependent {
 public:
  // Raised after a balance changed.
  engine::Event<CurrencyType> MoneyUpdated;
  // (type, amount), raised after currency was spent.
  engine::Event<CurrencyType, std::int32_t> OnSpendCurrency;
  std::shared_ptr<ISaveController> SaveController;

  // Takes the game state's wallet for the rest of the process.
  void OnInjected() override;

  // The balance of that type; 0 for any other value.
  std::int32_t GetCurrentCurrency(CurrencyType type) const;
  CurrencyData GetCurrencyData() const;
  bool CheckIfHasEnoughCurrency(std::int32_t quantity, CurrencyType type) const;
  // The balance saturates at the int32 limit (with an error log) instead of overflowing.
  void GainCurrency(std::int32_t quantity, CurrencyType type);
  // MoneyUpdated(type), then OnSpendCurrency(type, quantity).
  void SpendCurrency(std::int32_t quantity, CurrencyType type);
  // A mixed price: both parts must be covered; then the soft pair of events, then the hard pair, each only
  // for a part above 0.
  void SpendCurrency(const CurrencyData& price);
  // Whether spending `quantity` soft currency would spend the whole soft balance.
  bool CheckIfShowAlert(std::int32_t quantity, CurrencyType type) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    Injectable::DeclareDependencies(d);
  }

 private:
  app::CurrencyState& Wallet() const;

  app::CurrencyState* _currencyState = nullptr;
};

}  // namespace app
