#include "online/purchases/in_app_settings.h"

namespace online {

const std::vector<ProductInfo>& InAppSettings::ProductDefinitions() {
  if (!_generatedDefs) _generatedDefs = GenerateDefs(_productDefinitions);
  return *_generatedDefs;
}

std::vector<ProductInfo> InAppSettings::GenerateDefs(const std::vector<ProductSetting>& packs) {
  std::vector<ProductInfo> defs;
  defs.reserve(packs.size());
  for (const ProductSetting& pack : packs) defs.emplace_back(pack.StoreId, ProductType::Consumable);
  return defs;
}

}  // namespace online
