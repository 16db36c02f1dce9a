#pragma once

#include "core/di/injectable.h"
#include "shops/i_shops_manager.h"

namespace shops {

// Stands in until the walk-in shops are registered: each call only says why nothing happens.
class DefaultShopsManager final : public core::di::Injectable, public IShopsManager {
 public:
  void EnterShop(ShopID id, bool spawnNearShop) override;
  void OpenChargeForGemPanel() override;
  void DEBUG_RefreshShopSlots() override;
  // Never raised: no shop can be entered.
  engine::Event<ShopID>& OnShopEnter() override { return shopEnter_; }
  engine::Event<ShopID>& OnShopExited() override { return shopExited_; }

 private:
  engine::Event<ShopID> shopEnter_;
  engine::Event<ShopID> shopExited_;
};

}  // namespace shops
