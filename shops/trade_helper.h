#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/items/item.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "engine/templates.h"
#include "progress/i_seasons_manager.h"
#include "shops/discount_model.h"
#include "shops/shops_db.h"

namespace shops {

// The price rules: what a ware costs at a showcase and in the hard-currency shop, what a card sells for, how
// many units a wallet affords, and the item checks the shop lists use. Every fractional scaling is computed
// in single precision, one operation at a time, and then rounded as each rule says. No state; failures are
// error lines and neutral results. Main thread only.
class TradeHelper : public core::di::Injectable {
 public:
  // The price of a ware out of reach.
  static constexpr std::int32_t kUnreachablePrice = 1000000;

  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<shops::DiscountModel> DiscountModel;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<app::ItemPrefabsDB> ItemPrefabsDB;
  std::shared_ptr<shops::ShopsDB> ShopsDB;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;

  // ceil(float((100 - discount) * basePrice) * 0.01f): the exact ceiling of the discounted price.
  std::int32_t GetDiscountedBuyPrice(const std::string& showcaseID, std::int32_t basePrice) const;
  // Of the item's Tradable price; 0 for a missing or untradable item.
  std::int32_t GetDiscountedBuyPrice(const std::string& showcaseID, const std::string& itemID) const;
  // floor(balance / unitPrice) in 0..wareQuantity; a free ware gives the whole stock.
  std::int32_t GetAffordableQuantity(std::int32_t wareQuantity, std::int32_t unitPrice,
                                     app::CurrencyType currencyType) const;
  bool CheckIfIsSellable(const std::string& itemID) const;
  // A familiar or a plant card.
  bool CheckIfIsCollectable(const std::string& itemID) const;
  // What a sale pays per unit (the trade model pays exactly this); 0 for an item that cannot be sold.
  std::int32_t GetSellPrice(const std::string& itemID) const;
  // The familiar's stars, else the plant's, else 0.
  std::int32_t GetStars(const std::string& itemID) const;
  // ceil(RateToHard * price * HardShopMod) in hard currency; kUnreachablePrice on failure.
  std::int32_t GetHardShopPrice(const std::string& itemID) const;
  // The ware's template; the database's default one for an item without its own.
  std::shared_ptr<engine::Template> GetItemPrefab(const std::string& itemID) const;
  // Kept for league rewards: listed by the shops database or named by a known league's entities.
  bool IsLeagueReserved(const std::string& itemID) const;

  // The unit sell price of a tradable item: ceil(SellingMod * price * star factor). None, with an error line,
  // when the star factor table has no entry for the item's stars.
  std::optional<std::int32_t> UnitSellPrice(const app::Item& item, const app::Tradable& tradable) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CurrencyModel", CurrencyModel);
    d("DiscountModel", DiscountModel);
    d("ItemDB", ItemDB);
    d("ProjectSettingsDB", ProjectSettingsDB);
    d("ItemPrefabsDB", ItemPrefabsDB);
    d("ShopsDB", ShopsDB);
    d("SeasonsManager", SeasonsManager);
    Injectable::DeclareDependencies(d);
  }

 private:
  // The item, or none after the missing-ware error.
  std::shared_ptr<const app::Item> FindWare(const std::string& itemID) const;
};

}  // namespace shops
