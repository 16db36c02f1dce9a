#pragma once

#include <cstdint>

#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace shops {

// The shops' levels as the city's shop buildings show them. The shops model implements it and is
// registered under it.
class IShopsModel {
 public:
  virtual ~IShopsModel() = default;

  // The saved level of that shop; 0 for a shop without a record.
  virtual std::int32_t GetShopLevel(ShopID id) = 0;
  // Raised with the shop's id after its level has grown.
  virtual engine::Event<ShopID>& ShopUpgradeComplete() = 0;
};

}  // namespace shops
