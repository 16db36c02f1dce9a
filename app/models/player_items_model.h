#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/limited_item_collection.h"
#include "app/models/inventory_incresable.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace app {

// The inventory: its capacity-limited collection and the price of more capacity.
class IPlayerItemsModel {
 public:
  virtual ~IPlayerItemsModel() = default;

  // (new capacity) after a capacity increase.
  virtual engine::Event<std::int32_t>& IncreaseSuccess() = 0;
  virtual engine::Event<>& IncreaseFailed() = 0;
  virtual ILimitedItemCollection& Inventory() = 0;
  virtual std::int32_t GetConcreteItemQuantity(const std::string& itemId) = 0;
  virtual std::int32_t GetCollectableGroupItemsQuantity(const std::string& groupId) = 0;
  virtual std::int32_t GetPriceToIncreaseCapacity() = 0;
  virtual void IncreaseInventoryCapacity(std::int32_t count, bool isStoreOn, bool isCollectAfter) = 0;
};

// Owns the live inventory collection: builds it from the saved game state and copies every capacity and
// collection change back into it (InventoryCapacity, and new InventoryKeys/InventoryValues lists in the
// collection's order). When another record replaces the game state's contents, the same collection takes the
// new inventory and announces the change. It never saves by itself.
class PlayerItemsModel final : public core::di::Injectable, public core::di::IDependent, public IPlayerItemsModel {
 public:
  std::shared_ptr<ISaveController> SaveController;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<app::InventoryIncresable> InventoryIncresable;

  void OnInjected() override;
  // Removes the handlers that building added.
  void OnDispose() override;

  engine::Event<std::int32_t>& IncreaseSuccess() override { return increaseSuccess_; }
  engine::Event<>& IncreaseFailed() override { return increaseFailed_; }
  ILimitedItemCollection& Inventory() override;
  std::int32_t GetConcreteItemQuantity(const std::string& itemId) override;
  // The sum over every star level of the group; 0 with the error "Collectable group wrong name error with
  // ID=<id>" for an unknown group.
  std::int32_t GetCollectableGroupItemsQuantity(const std::string& groupId) override;
  std::int32_t GetPriceToIncreaseCapacity() override;
  // With isStoreOn the step is bought first (a refusal raises IncreaseFailed and stops). Then the capacity
  // grows by `count`, IncreaseSuccess is raised, and with isCollectAfter the pending card is collected.
  void IncreaseInventoryCapacity(std::int32_t count, bool isStoreOn, bool isCollectAfter) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("CollectableGroupsDb", CollectableGroupsDb);
    d("InventoryIncresable", InventoryIncresable);
    Injectable::DeclareDependencies(d);
  }

 private:
  LimitedItemWithChargesCollection& InitCollectionIfNeed();
  GameState& State() const;
  void UpdateGameStateCapacity();
  void UpdateGameStateCollection();
  void OnStateReplaced();

  engine::Event<std::int32_t> increaseSuccess_;
  engine::Event<> increaseFailed_;
  std::optional<LimitedItemWithChargesCollection> _inventory;
};

}  // namespace app
