/*
 * Turns the bank packs from the design data into store products and into the currency bonus of a
 * discount offer.
 */
#include "online/purchases/in_app_settings.h"

#include <algorithm>

#include "engine/log.h"

namespace online {

const std::vector<ProductInfo>& InAppSettings::ProductDefinitions() {
  // Built once and kept, so packs changed after the first call would not appear here.
  if (!_generatedDefs) _generatedDefs = GenerateDefs(_productDefinitions);
  return *_generatedDefs;
}

std::vector<ProductInfo> InAppSettings::GenerateDefs(const std::vector<ProductSetting>& packs) {
  std::vector<ProductInfo> defs;
  defs.reserve(packs.size());
  for (const ProductSetting& pack : packs) defs.emplace_back(pack.StoreId, ProductType::Consumable);
  return defs;
}

// For a pack with CurrencyCount 500 and AdditionalCurrencyFirstBuy 100 the result is one item with
// Count 500.
std::vector<ReceivedItem> BankBonusList(const std::vector<ProductSetting>& packs, const std::string& bankPackStoreId) {
  const auto pack = std::find_if(packs.begin(), packs.end(),
                                 [&bankPackStoreId](const ProductSetting& p) { return p.StoreId == bankPackStoreId; });
  if (pack == packs.end()) {
    engine::Log::Warning("Can't find bank link with storeId " + bankPackStoreId);
    return {};
  }
  ReceivedItem bonus;
  bonus.Count = pack->CurrencyCount;
  // Whatever is not Soft counts as Hard.
  const bool soft = pack->CurrencyType == app::CurrencyType::Soft;
  bonus.CollectItemId = soft ? "Soft" : "Hard";
  bonus.OfferBonusType = soft ? ui::BonusType::Soft : ui::BonusType::Hard;
  return {bonus};
}

}  // namespace online
