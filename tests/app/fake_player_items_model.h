/*
 * Lets a test drive code that needs the player's items: quantities come from the collection, while
 * group counts and the capacity price are fixed at 0.
 */
#pragma once

#include <cstdint>
#include <string>

#include "app/items/limited_item_collection.h"
#include "app/models/player_items_model.h"

namespace app::testing {

// The inventory: a real capacity-limited collection without the rest of the player model.
struct FakePlayerItemsModel final : IPlayerItemsModel {
  explicit FakePlayerItemsModel(std::int32_t capacity = 5) : inventory(capacity, {}, {}) {}

  LimitedItemCollection inventory;
  engine::Event<std::int32_t> increased;
  engine::Event<> failed;

  engine::Event<std::int32_t>& IncreaseSuccess() override { return increased; }
  engine::Event<>& IncreaseFailed() override { return failed; }
  ILimitedItemCollection& Inventory() override { return inventory; }
  std::int32_t GetConcreteItemQuantity(const std::string& id) override { return inventory.GetQuantity(id); }
  std::int32_t GetCollectableGroupItemsQuantity(const std::string&) override { return 0; }
  std::int32_t GetPriceToIncreaseCapacity() override { return 0; }
  // Neither changes the capacity nor raises an event, so a test that needs an outcome raises
  // increased or failed itself.
  void IncreaseInventoryCapacity(std::int32_t, bool, bool) override {}
};

}  // namespace app::testing
