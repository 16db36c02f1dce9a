#pragma once

#include <memory>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "shops/i_shops_model.h"

namespace shops {

// The shops' levels until their own model is registered: what the game state's records say. Nothing
// levels up here, so the upgrade event is never raised.
class DefaultShopsModel final : public core::di::Injectable, public IShopsModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  std::int32_t GetShopLevel(ShopID id) override;
  engine::Event<ShopID>& ShopUpgradeComplete() override { return shopUpgradeComplete_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Event<ShopID> shopUpgradeComplete_;
};

}  // namespace shops
