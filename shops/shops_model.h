#pragma once

#include <cstdint>
#include <memory>

#include "app/definitions/project_settings_db.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "shops/i_shops_model.h"
#include "shops/shops_db.h"

namespace shops {

// The walk-in shops' levels: one saved state per shop with the hard-currency value invested by buying there
// and the level it has earned. Investing never raises the level by itself; the level check at start, after
// a replaced state and at each shop entry does, and announces a rise once. A level never falls except by the
// cheat buttons. Main thread only.
class ShopsModel : public core::di::Injectable, public core::di::IDependent, public IShopsModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<shops::ShopsDB> ShopsDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  // Binds the saved states, adds one for each designed shop without one and checks every level (again
  // whenever the game state is replaced). The rise found here is silent: nobody listens yet.
  void OnInjected() override;
  void OnDispose() override;

  engine::Event<ShopID>& ShopUpgradeComplete() override { return shopUpgradeComplete_; }

  // Sets the next refresh moment and raises the level to what the investment has earned.
  void UpdateShopLevelIfRequired(ShopID shopID);
  std::int32_t GetShopLevel(ShopID shopID) override;
  // Books a purchase's price as investment, converted to hard currency and rounded down.
  void InvestCurrency(ShopID shopID, std::int32_t amount, app::CurrencyType currency);
  // The cheat panel's buttons: one level up (up to the table's last level) or down (to 0).
  void ForceIncreaseShopLevel(ShopID shopID);
  void ForceDecreaseShopLevel(ShopID shopID);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("ProjectSettingsDB", ProjectSettingsDB);
    d("ShopsDB", ShopsDB);
    d("CurrentTimeProvider", CurrentTimeProvider);
    Injectable::DeclareDependencies(d);
  }

 private:
  void TakeSavedStates();
  void CheckLevel(ShopID shopID, bool announce);
  ShopState* FindState(ShopID shopID) const;
  // The state, or none after the error line.
  ShopState* StateOrLog(ShopID shopID) const;
  const ShopUpgradeDefinition* FindDefinition(ShopID shopID) const;

  app::GameState::List<ShopState>* _shopStates = nullptr;
  engine::Event<ShopID> shopUpgradeComplete_;
};

}  // namespace shops
