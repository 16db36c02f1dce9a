#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/items/item_db.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "shops/shop_slot_definitions.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_helper.h"
#include "shops/windows/shop_ware.h"

namespace shops {

// Builds the ware the quantity dialog offers for a tapped booth and announces it with SlotOpened; a booth
// whose ware cannot be looked up announces nothing (the look-up says why). Container singleton.
class ShopSlotsOpenController : public core::di::Injectable, public core::di::IDependent, public IOpenVisitor {
 public:
  std::shared_ptr<app::ItemDB> ItemDb;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  engine::Ref<collecting::ChargeToolsTimeManager> ChargeToolsTimeManager;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  std::shared_ptr<shops::ShopWaresAvailabilityController> ShopWaresAvailabilityController;
  std::shared_ptr<shops::ShopsSlotsModel> ShopsSlotsModel;

  // The booth's id, the ware and the dialog's stock.
  engine::Event<std::int32_t, std::shared_ptr<ShopWare>, std::int32_t> SlotOpened;

  void OnInjected() override {}

  void Open(const InfiniteShopSlotDefinition& slotData) override;
  void Open(const DecorShopSlotDefinition& slotData) override;
  void Open(const ToolShopSlotDefinition& slotData) override;
  void Open(const SeasonShopSlotDefinition& slotData) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("ItemDb", ItemDb);
    d("ChargeToolsModel", ChargeToolsModel);
    d("ChargeToolsTimeManager", ChargeToolsTimeManager);
    d("TradeHelper", TradeHelper);
    d("ShopWaresAvailabilityController", ShopWaresAvailabilityController);
    d("ShopsSlotsModel", ShopsSlotsModel);
    Injectable::DeclareDependencies(d);
  }

 private:
  // The ware with the item's price, currency and picture; none after the look-up's error line.
  std::shared_ptr<ShopWare> WareOf(const std::string& itemId) const;
  std::int32_t Affordable(const ShopWare& ware, std::int32_t quantity) const;
  // One unit of a tool or decoration, as much as the wallet affords of it.
  void OpenSingle(std::int32_t slotID, const std::string& itemId);
};

}  // namespace shops
