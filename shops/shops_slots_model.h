#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/items/item_db.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "shops/i_shops_slots_model.h"
#include "shops/shop_slots_db.h"

namespace shops {

// The saved states of the Tool and Decor booths: when each next refreshes, whether it is sold out, and which
// ware a Decor booth shows. A new Tool booth is on sale at once and refreshes at the next refresh moment; a
// new Decor booth is due at once, so the first entry into its shop picks its ware. Main thread only.
class ShopsSlotsModel : public core::di::Injectable, public core::di::IDependent, public IShopsSlotsModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<shops::ShopSlotsDB> ShopSlotsDB;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  // Binds the two saved lists and adds the missing states (again whenever the game state is replaced).
  void OnInjected() override;
  void OnDispose() override;

  DecorShopSlotState* GetDecorShopSlotState(std::int32_t slotID) override;
  ToolShopSlotState* GetToolShopSlotState(std::int32_t slotID) override;
  void SetDecorSlotWare(std::int32_t slotID, const std::string& itemID) override;
  void SetSlotSoldOut(std::int32_t slotID, bool soldOut) override;
  void UpdateSlotRefreshTimestamp(std::int32_t slotID) override;
  // Takes a decoration off display: the first Decor booth showing it is emptied and sold out.
  void RemoveDecorItemIfPossible(const std::string& itemID);
  // The wares of that kind now on display, in booth order; a ware two booths show is listed twice.
  std::vector<std::string> GetSpawnedDecorWares(DecorType decorType) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("ProjectSettingsDB", ProjectSettingsDB);
    d("ShopSlotsDB", ShopSlotsDB);
    d("ItemDB", ItemDB);
    d("CurrentTimeProvider", CurrentTimeProvider);
    Injectable::DeclareDependencies(d);
  }

 private:
  void TakeSavedStates();
  core::DateTime Now() const;
  core::DateTime NextRefresh() const;

  app::GameState::List<ToolShopSlotState>* _toolSlotStates = nullptr;
  app::GameState::List<DecorShopSlotState>* _decorSlotStates = nullptr;
};

}  // namespace shops
