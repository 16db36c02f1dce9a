#pragma once

#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace shops {

// The walk-in shops as the city's shop buildings and the low-charge alert reach them. The shops manager
// implements it and is registered under it.
class IShopsManager {
 public:
  virtual ~IShopsManager() = default;

  // Takes the heroine into that shop; `spawnNearShop` puts her at the shop's door when she leaves.
  virtual void EnterShop(ShopID id, bool spawnNearShop) = 0;
  // Opens the hard-currency corner on its charge-for-gems list.
  virtual void OpenChargeForGemPanel() = 0;
  // Re-rolls the decor slots of the photo and garden shops at once (cheat).
  virtual void DEBUG_RefreshShopSlots() = 0;
  // Raised when a registered shop is entered.
  virtual engine::Event<ShopID>& OnShopEnter() = 0;
  // Raised when the player leaves the shop.
  virtual engine::Event<ShopID>& OnShopExited() = 0;
};

}  // namespace shops
