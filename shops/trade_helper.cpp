/*
 * Computes prices and unit counts from item definitions, project settings, discounts and the
 * wallet balance. Price and sellability queries by item ID share one lookup that logs a missing
 * item, and then read the item's Tradable part. Prices are rounded up and affordable units down.
 * The trade model charges and pays with the unit prices computed here, so a change of rounding
 * changes real transactions as well as displayed prices.
 */
#include "shops/trade_helper.h"

#include <cmath>
#include <string>

#include "app/time/injected.h"
#include "core/enum_info.h"
#include "core/truncate_to_int.h"
#include "engine/log.h"

namespace shops {
namespace {

void LogNotTradable(const std::string& id) { engine::Log::Error("Ware with ID=" + id + " is not tradable!"); }

}  // namespace

std::shared_ptr<const app::Item> TradeHelper::FindWare(const std::string& itemID) const {
  auto item = app::Injected(ItemDB, "TradeHelper", "ItemDB").GetById(itemID);
  // An item with an empty ID counts as missing too, so callers need to test only for null.
  if (!item || item->Id.empty()) {
    engine::Log::Error("Can't find ware with ID=" + itemID + " in items database!");
    return nullptr;
  }
  return item;
}

std::int32_t TradeHelper::GetDiscountedBuyPrice(const std::string& showcaseID, std::int32_t basePrice) const {
  const std::int32_t discount = app::Injected(DiscountModel, "TradeHelper", "DiscountModel").GetCurrentDiscountPercent(showcaseID);
  // The product is formed in 64 bits so that no design value can overflow it; in range it is the int product.
  const std::int64_t product = static_cast<std::int64_t>(100 - discount) * basePrice;
  // With a discount of 25 and a base price of 10 the product is 750, scaled to 7.5 and rounded up
  // to 8.
  const float scaled = static_cast<float>(product) * 0.01f;
  return core::TruncateToInt(std::ceil(scaled));
}

std::int32_t TradeHelper::GetDiscountedBuyPrice(const std::string& showcaseID, const std::string& itemID) const {
  auto item = FindWare(itemID);
  if (!item) return 0;
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable) {
    LogNotTradable(itemID);
    return 0;
  }
  return GetDiscountedBuyPrice(showcaseID, tradable->Price);
}

std::int32_t TradeHelper::GetAffordableQuantity(std::int32_t wareQuantity, std::int32_t unitPrice,
                                                app::CurrencyType currencyType) const {
  if (wareQuantity <= 0) return 0;
  // A free ware: the whole stock (a division by 0 has no integer answer).
  if (unitPrice <= 0) return wareQuantity;
  const std::int32_t balance = app::Injected(CurrencyModel, "TradeHelper", "CurrencyModel").GetCurrentCurrency(currencyType);
  // A balance of 250 at 60 per unit gives 4.17, floored to 4; with only 3 in stock the next checks
  // return 3.
  const float units = std::floor(static_cast<float>(balance) / static_cast<float>(unitPrice));
  if (!(units > 0.0f)) return 0;
  // Capping before the conversion keeps the float within the stock's range and returns the stock
  // count itself, without a trip through float.
  if (units >= static_cast<float>(wareQuantity)) return wareQuantity;
  return core::TruncateToInt(units);
}

bool TradeHelper::CheckIfIsSellable(const std::string& itemID) const {
  auto item = FindWare(itemID);
  if (!item) return false;
  const auto* tradable = item->GetComponent<app::Tradable>();
  // An item without a Tradable part is simply not sellable here; no error is logged, unlike in the
  // price methods.
  return tradable && tradable->IsSellable;
}

bool TradeHelper::CheckIfIsCollectable(const std::string& itemID) const {
  auto item = FindWare(itemID);
  if (!item) return false;
  return item->GetComponent<app::FamiliarComponent>() || item->GetComponent<app::PlantComponent>();
}

std::int32_t TradeHelper::GetStars(const std::string& itemID) const {
  // Bypasses FindWare, so asking for the stars of an unknown item gives 0 without an error line.
  auto item = app::Injected(ItemDB, "TradeHelper", "ItemDB").GetById(itemID);
  return item ? app::ItemExtentions::GetStarsIfExists(*item) : 0;
}

std::optional<std::int32_t> TradeHelper::UnitSellPrice(const app::Item& item, const app::Tradable& tradable) const {
  const auto& settings = app::Injected(ProjectSettingsDB, "TradeHelper", "ProjectSettingsDB");
  const std::int32_t stars = app::ItemExtentions::GetStarsIfExists(item);
  const auto& factors = settings.StarsPriceMod();
  // The star count is used directly as an index, so a table of 4 factors accepts 0 to 3 stars. An
  // item without stars uses entry 0.
  if (stars < 0 || static_cast<std::size_t>(stars) >= factors.size()) {
    engine::Log::Error("No star price factor for " + std::to_string(stars) + " stars (item with ID=" + item.Id + ")");
    return std::nullopt;
  }
  // Keep this order of multiplication: regrouping can change the last bit of a float, and the
  // ceiling can turn that into a whole unit of currency. Rounding is per unit: with a selling
  // factor of 0.5, a price of 25 and a star factor of 1, each unit pays 13, so three pay 39 rather
  // than 38.
  const float unit = (settings.SellingMod() * static_cast<float>(tradable.Price)) * factors[static_cast<std::size_t>(stars)];
  return core::TruncateToInt(std::ceil(unit));
}

std::int32_t TradeHelper::GetSellPrice(const std::string& itemID) const {
  auto item = FindWare(itemID);
  if (!item) return 0;
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable || !tradable->IsSellable) {
    engine::Log::Error("Trying to get sell price of not sellable item with ID=" + itemID);
    return 0;
  }
  // A missing star factor shows as a price of 0 here, while the trade model sees the empty result
  // and refuses the sale.
  return UnitSellPrice(*item, *tradable).value_or(0);
}

std::int32_t TradeHelper::GetHardShopPrice(const std::string& itemID) const {
  auto item = FindWare(itemID);
  // Failure gives a very high price instead of 0, because the trade model uses this value for
  // donated purchases and would treat 0 as free.
  if (!item) return kUnreachablePrice;
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable) {
    LogNotTradable(itemID);
    return kUnreachablePrice;
  }
  const auto& settings = app::Injected(ProjectSettingsDB, "TradeHelper", "ProjectSettingsDB");
  for (const auto& rate : settings.CurrencyExchangeRateDefinition()) {
    // The first rate for the ware's currency is used. A rate of 0.1, a price of 45 and a shop
    // factor of 1.2 give about 5.4, rounded up to 6.
    if (rate.CurrencyType() != tradable->CurrencyType) continue;
    const float price = (rate.RateToHard() * static_cast<float>(tradable->Price)) * settings.HardShopMod();
    return core::TruncateToInt(std::ceil(price));
  }
  engine::Log::Error("Can't find exhange rate data for " + core::EnumToString(tradable->CurrencyType));
  return kUnreachablePrice;
}

std::shared_ptr<engine::Template> TradeHelper::GetItemPrefab(const std::string& itemID) const {
  return app::Injected(ItemPrefabsDB, "TradeHelper", "ItemPrefabsDB").GetPrefab(itemID);
}

bool TradeHelper::IsLeagueReserved(const std::string& itemID) const {
  if (ShopsDB && ShopsDB->IsLeagueReservedItem(itemID)) return true;
  // Without a seasons manager only the shops database can reserve an item.
  if (!SeasonsManager) return false;
  for (const auto& league : SeasonsManager->LeaguesAndEntities())
    for (const auto& entity : league.second)
      if (entity.Name == itemID) return true;
  return false;
}

}  // namespace shops
