/*
 * Answers questions about the slot definitions by scanning one list, and checks that list for bad
 * elements. The look-ups step over null elements; Check is where they are reported.
 */
#include "shops/shop_slots_db.h"

#include <set>
#include <string>
#include <typeinfo>

#include "engine/log.h"

namespace shops {

std::vector<std::int32_t> ShopSlotsDB::GetSlotIDsByShopId(ShopID shopId) const {
  std::vector<std::int32_t> ids;
  for (const auto& slot : _shopSlots)
    if (slot && slot->GetShopID() == shopId) ids.push_back(slot->SlotID());
  return ids;
}

std::vector<std::int32_t> ShopSlotsDB::GetSlotIDsByType(ShopSlotType slotType) const {
  std::vector<std::int32_t> ids;
  for (const auto& slot : _shopSlots)
    if (slot && slot->SlotType() == slotType) ids.push_back(slot->SlotID());
  return ids;
}

ShopSlotType ShopSlotsDB::GetShopSlotType(std::int32_t id) const {
  for (const auto& slot : _shopSlots)
    if (slot && slot->SlotID() == id) return slot->SlotType();
  engine::Log::Error("Can't find shop slot with ID=" + std::to_string(id));
  // Infinite is also a real answer, so a caller that must tell an unknown id apart should use
  // GetShopSlotById and test for null.
  return ShopSlotType::Infinite;
}

// The list keeps ownership; the pointer must not outlive it.
const BaseShopSlotDefinition* ShopSlotsDB::GetShopSlotById(std::int32_t id) const {
  for (const auto& slot : _shopSlots)
    if (slot && slot->SlotID() == id) return slot.get();
  engine::Log::Error("Can't find shop slot with ID= " + std::to_string(id));
  return nullptr;
}

bool ShopSlotsDB::Check(std::string& error) const {
  std::set<std::int32_t> seen;
  for (std::size_t i = 0; i < _shopSlots.size(); ++i) {
    const auto& slot = _shopSlots[i];
    const BaseShopSlotDefinition* definition = slot.get();
    // typeid of the dereferenced object gives its run-time class. A plain base object would answer
    // visitors with the empty Accept methods.
    if (!definition || typeid(*definition) == typeid(BaseShopSlotDefinition)) {
      error = "_shopSlots[" + std::to_string(i) + "] names no slot class";
      return false;
    }
    // With ids 4, 7, 4 the third insert fails and logs one line, and the check still passes.
    if (!seen.insert(slot->SlotID()).second)
      engine::Log::Error("Shop slot id " + std::to_string(slot->SlotID()) + " is used twice");
  }
  return true;
}

}  // namespace shops
