#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/app/record_info.h"
#include "shops/shop_slot_definitions.h"

namespace shops {

// The booths of every walk-in shop, a data asset; each element names its class ("$type"). Look-ups scan the
// list in order and the first definition of an id wins.
class ShopSlotsDB {
 public:
  const std::vector<std::shared_ptr<BaseShopSlotDefinition>>& ShopSlots() const { return _shopSlots; }

  std::vector<std::int32_t> GetSlotIDsByShopId(ShopID shopId) const;
  std::vector<std::int32_t> GetSlotIDsByType(ShopSlotType slotType) const;
  // Infinite, with an error line, for an unknown id.
  ShopSlotType GetShopSlotType(std::int32_t id) const;
  // None, with an error line, for an unknown id.
  const BaseShopSlotDefinition* GetShopSlotById(std::int32_t id) const;

  // Refuses an element without a class of its own; an id used twice is an error line, not a refusal.
  bool Check(std::string& error) const;

 private:
  std::vector<std::shared_ptr<BaseShopSlotDefinition>> _shopSlots;

 public:
  GLIMMER_RECORD(ShopSlotsDB, "Zerv.Tavik.InteractiveObject.ShopSlotsDB", DataContract,
                 GLIMMER_FIELD_FLAGS(_shopSlots, Array))
};

}  // namespace shops
