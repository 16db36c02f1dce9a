#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/definitions/project_settings_db.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/shops/i_trade_model.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/object.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "shops/trade_helper.h"

namespace shops {

// Every purchase and every sale of the game: prices at the price rules, moves the wallet, announces the deal
// and puts the goods where they belong (frames and vases into the attic storage with their delivery time,
// other wares into the inventory, nothing for wares that act through ItemBought: tool levels, charge tools,
// batteries, season consumables). A completed deal is saved before it is confirmed. Refusals are error lines,
// or an alert for what the player can act on, and change nothing. Main thread only.
class TradeModel : public core::di::Injectable, public ITradeModel {
 public:
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  std::shared_ptr<ui::IAllertHelper> AlertHelper;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  engine::Ref<collecting::ChargeToolsTimeManager> ChargeToolsTimeManager;
  std::shared_ptr<progress::ISeasonConsumablesModel> SeasonConsumablesModel;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;
  std::shared_ptr<app::ISaveController> SaveController;

  TradeEvent& ItemBought() override { return itemBought_; }
  TradeEvent& ItemSold() override { return itemSold_; }

  // Buys quantity units. isDonated prices the ware at the hard-currency shop's price in Hard currency;
  // pricefromAttic, when not 0, is the price of the whole purchase; skipDelivery delivers decorations at once.
  bool TryBuy(const std::string& itemID, std::int32_t quantity, bool skipDelivery, bool isDonated,
              std::int32_t pricefromAttic);
  // Sells quantity units from the inventory.
  bool TrySell(const std::string& itemID, std::int32_t quantity);
  // The battery limits: today's soft-currency allowance (Soft only) and the free battery slots.
  bool CanBuyChargeable(const std::string& itemID, std::int32_t quantity, app::CurrencyType currencyType);
  // A season consumable while its season is open; an alert says why not, except for an id that is none.
  bool CanBuySeasonConsumable(const std::string& itemID);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // The tradable item, or none after the error line.
  std::shared_ptr<const app::Item> FindTradable(const std::string& itemID) const;
  // quantity * unit in 64 bits; none, with the error line, outside 0..INT32_MAX.
  static std::optional<std::int32_t> Total(const std::string& itemID, std::int32_t quantity, std::int64_t total);
  void Spend(std::int32_t total, app::CurrencyType currency);
  void DeliverToAttic(const std::string& itemID, std::int32_t quantity, bool skipDelivery);
  bool EntersInventory(const std::string& itemID) const;
  void Save();

  TradeEvent itemBought_;
  TradeEvent itemSold_;
};

}  // namespace shops
