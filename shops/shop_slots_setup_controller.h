/*
 * Declares the visitor that dresses booths. A definition's AcceptSetup picks the Setup overload
 * for its kind, and that overload consults the injected services before it touches the slot. The
 * controller keeps nothing about a slot between calls, so Setup can be run again whenever the
 * services' answers change.
 */
#pragma once

#include <memory>

#include "app/definitions/project_settings_db.h"
#include "core/di/injectable.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "shops/shop_slot_definitions.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_helper.h"

namespace shops {

// Dresses a booth when the player enters its shop: the ware model in it and whether it can be tapped, or an
// empty, inactive booth. Container singleton.
class ShopSlotsSetupController : public core::di::Injectable, public core::di::IDependent, public ISetupVisitor {
 public:
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  // Read for Tool and Decor slots; without it they log an error and leave the booth untouched.
  std::shared_ptr<shops::ShopsSlotsModel> ShopsSlotsModel;
  // Optional: it supplies the scale of frames and vases, which otherwise stay at 1.
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDb;
  std::shared_ptr<shops::ShopWaresAvailabilityController> ShopWaresAvailabilityController;
  // Asked for a consumable's currency once SeasonsManager reports an open season.
  std::shared_ptr<progress::ISeasonConsumablesModel> SeasonConsumablesModel;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;

  void OnInjected() override {}

  // A null slot is ignored in all four overloads.
  void Setup(ShopSlot* slot, const InfiniteShopSlotDefinition& slotData) override;
  void Setup(ShopSlot* slot, const DecorShopSlotDefinition& slotData) override;
  void Setup(ShopSlot* slot, const ToolShopSlotDefinition& slotData) override;
  void Setup(ShopSlot* slot, const SeasonShopSlotDefinition& slotData) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("TradeHelper", TradeHelper);
    d("ShopsSlotsModel", ShopsSlotsModel);
    d("ProjectSettingsDb", ProjectSettingsDb);
    d("ShopWaresAvailabilityController", ShopWaresAvailabilityController);
    d("SeasonConsumablesModel", SeasonConsumablesModel);
    d("SeasonsManager", SeasonsManager);
    Injectable::DeclareDependencies(d);
  }

 private:
  // Expects an item id that has already passed the availability rules; it checks just for a
  // prefab.
  void Show(ShopSlot& slot, const std::string& itemId, float scale) const;
  static void Empty(ShopSlot& slot);
};

}  // namespace shops
