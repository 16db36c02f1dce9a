/*
 * Stores which item and which collectible occupies each decoration slot, writing straight into the
 * maps handed to the constructor, so a change here is at once a change of the caller's data. The
 * slot counts are a private copy that bounds collectible indices and decides what is cut off when
 * a kind shrinks. Setters and map getters first create the kind's inner maps, so their later at()
 * calls find an entry.
 */
#include "attic/attic_slots.h"

#include <vector>

#include "engine/log.h"

namespace attic {

// Both outer maps are bound by reference and must outlive this object. One missing argument logs
// the error, while the arguments that are present stay in use.
AtticSlots::AtticSlots(SlotMaps* slots, const SlotCounts* slotCounts, SlotMaps* slotItemSet, std::string_view context)
    : _slotItemsSet(slotItemSet ? *slotItemSet : ownSlotItemsSet_),
      _slots(slots ? *slots : ownSlots_),
      _slotCounts(slotCounts ? *slotCounts : SlotCounts{}) {
  if (!slots || !slotCounts || !slotItemSet)
    engine::Log::Error("introduced data is null in AtticSlots" + std::string(context));
}

std::int32_t AtticSlots::GetSlotCountForType(shops::DecorType type) const {
  const auto it = _slotCounts.find(type);
  return it != _slotCounts.end() ? it->second : 0;
}

void AtticSlots::CheckSlotDicsForType(shops::DecorType type) {
  _slots.try_emplace(type);
  _slotItemsSet.try_emplace(type);
}

void AtticSlots::SetSlotCountForType(shops::DecorType type, std::int32_t count) {
  _slotCounts.insert_or_assign(type, count);
  CheckSlotDicsForType(type);
  SlotMap& items = _slots.at(type);
  // Indices are gathered first because erasing inside the loop would invalidate its iterator. With
  // count 3, entries at 0, 2, 3 and 5 lose 3 and 5.
  std::vector<std::int32_t> dropped;
  for (const auto& [index, id] : items)
    if (index >= count) dropped.push_back(index);
  for (const std::int32_t index : dropped) items.erase(index);
  onSlotsDataChanged_.Raise();
}

void AtticSlots::SetStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& storageId) {
  if (storageId.empty()) {
    engine::Log::Error("string is null or empty in arg storageId SetStorageItemInSlot");
    return;
  }
  CheckSlotDicsForType(type);
  _slots.at(type).insert_or_assign(slotIndex, storageId);
  onSlotsDataChanged_.Raise();
}

void AtticSlots::RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) {
  bool removed = false;
  if (const auto it = _slots.find(type); it != _slots.end()) removed = it->second.erase(slotIndex) > 0;
  // The erase stands left of ||, so it runs even after an item was removed above; swapped,
  // short-circuit evaluation would leave the collectible behind.
  if (const auto it = _slotItemsSet.find(type); it != _slotItemsSet.end())
    removed = (it->second.erase(slotIndex) > 0) || removed;
  if (removed) onSlotsDataChanged_.Raise();
}

void AtticSlots::SetCollectibleInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& itemId) {
  if (itemId.empty()) return;
  CheckSlotDicsForType(type);
  // With a count of 3 the valid indices are 0 to 2; a kind without a count has 0 slots, so any
  // index is refused.
  if (slotIndex < 0 || slotIndex > GetSlotCountForType(type) - 1) {
    engine::Log::Error("Slot index is wrong");
    return;
  }
  _slotItemsSet.at(type).insert_or_assign(slotIndex, itemId);
}

void AtticSlots::ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) {
  CheckSlotDicsForType(type);
  if (_slotItemsSet.at(type).erase(slotIndex) > 0) onSlotsDataChanged_.Raise();
}

bool AtticSlots::IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const {
  const auto it = _slots.find(type);
  if (it == _slots.end()) return false;
  const auto entry = it->second.find(slotIndex);
  return entry != it->second.end() && !entry->second.empty();
}

SlotMap& AtticSlots::GetItemsInSlotsByType(shops::DecorType type) {
  CheckSlotDicsForType(type);
  return _slots.at(type);
}

SlotMap& AtticSlots::GetCollectiblesInSlotsByType(shops::DecorType type) {
  CheckSlotDicsForType(type);
  return _slotItemsSet.at(type);
}

}  // namespace attic
