#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/attic_slot_count_db.h"
#include "app/items/item.h"
#include "app/items/item_db.h"
#include "app/models/tools_model.h"
#include "collecting/charge_tools_model.h"
#include "core/di/injectable.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_attic_model.h"
#include "domain/shops/shop_states.h"
#include "shops/shop_slot_definitions.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_helper.h"

namespace shops {

class ShopsManager;

// Picks the ware a refreshing booth offers next: the next tool level, or a random decoration of the booth's
// kind and currency that is not on display elsewhere, not the booth's own last one, not held in the attic as
// often as the attic has slots for it, and never one kept for league rewards. Container singleton.
class ShopWaresAvailabilityController : public core::di::Injectable,
                                        public core::di::IDependent,
                                        public IGetWareVisitor {
 public:
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<app::ToolsModel> ToolsModel;
  std::shared_ptr<shops::ShopsModel> ShopsModel;
  std::shared_ptr<shops::ShopsManager> ShopsManager;
  std::shared_ptr<app::ItemDB> ItemDb;
  std::shared_ptr<shops::ShopsSlotsModel> ShopsSlotsModel;
  std::shared_ptr<attic::IAtticModel> AtticModel;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<app::AtticSlotCountDB> AtticSlotCountDb;
  std::shared_ptr<shops::TradeHelper> TradeHelper;

  // Keeps the catalogue's tradable decorations, in catalogue order.
  void OnInjected() override;

  std::string GetWareId(const DecorShopSlotDefinition& slotData) override;
  std::string GetWareId(const ToolShopSlotDefinition& slotData) override;
  // An Infinite booth shows only a battery.
  bool CheckInfiniteWareAvailability(const std::string& itemId) const;
  // The decorations of that kind no booth may pick now: those on display and those the attic is full of.
  std::vector<std::string> GetDecorExceptionsList(DecorType decorType) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::int32_t AtticSlotCount(DecorType decorType) const;

  // A decoration with its kind and currency read once, as every pick of every booth filters on them.
  struct DecorWare {
    std::shared_ptr<const app::Item> item;
    DecorType kind;
    app::CurrencyType currency;
  };
  std::vector<DecorWare> _decorItems;
};

}  // namespace shops
