/*
 * Gives benchmarks a player inventory behind app::IPlayerItemsModel, with no save or store
 * attached. Item and group quantities are both read from the one inventory_, so whatever a
 * benchmark puts in through Inventory() shows up in both counts. Raising the capacity is a no-op,
 * and nothing here raises the two increase events.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/items/collectable_groups_db.h"
#include "app/items/limited_item_collection.h"
#include "app/models/player_items_model.h"

namespace bench {

// The inventory as a plain collection of a generous capacity; a group counts the cards of its items when the
// benchmark gives the groups.
class BenchInventory final : public app::IPlayerItemsModel {
 public:
  explicit BenchInventory(std::shared_ptr<const app::CollectableGroupsDB> groups = nullptr)
      : groups_(std::move(groups)) {}

  engine::Event<std::int32_t>& IncreaseSuccess() override { return success_; }
  engine::Event<>& IncreaseFailed() override { return failed_; }
  app::ILimitedItemCollection& Inventory() override { return inventory_; }
  std::int32_t GetConcreteItemQuantity(const std::string& id) override { return inventory_.GetQuantity(id); }
  std::int32_t GetCollectableGroupItemsQuantity(const std::string& groupId) override {
    std::int32_t count = 0;
    // Without a catalogue, or when the group is not found, the count stays 0. Otherwise quantities
    // are summed, not distinct items: holding 2 of one and 3 of another gives 5.
    if (const auto* group = groups_ ? groups_->GetByID(groupId) : nullptr)
      for (const auto& id : group->ItemsId) count += inventory_.GetQuantity(id);
    return count;
  }
  std::int32_t GetPriceToIncreaseCapacity() override { return 0; }
  void IncreaseInventoryCapacity(std::int32_t, bool, bool) override {}

 private:
  std::shared_ptr<const app::CollectableGroupsDB> groups_;
  app::LimitedItemWithChargesCollection inventory_{100, {}, {}};
  engine::Event<std::int32_t> success_;
  engine::Event<> failed_;
};

}  // namespace bench
