#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/attic/attic_data.h"

namespace attic {

// The decoration slots over the game state's SlotItems and SlotCollectiblesSet maps, held by reference.
// The counts are the collection's own copy of its level's design entry, so that SetSlotCountForType never
// rewrites the shared design table. A kind that an operation "prepares" gets an empty inner map in both
// slot maps, so it is saved with two empty maps.
class AtticSlots final : public IAtticSlots {
 public:
  // A missing argument is the error "introduced data is null in AtticSlots" followed by `context`; the
  // collection then works on empty maps of its own (missing counts: every kind has 0 slots).
  AtticSlots(SlotMaps* slots, const SlotCounts* slotCounts, SlotMaps* slotItemSet, std::string_view context = {});

  engine::Event<>& OnSlotsDataChanged() override { return onSlotsDataChanged_; }
  std::int32_t GetSlotCountForType(shops::DecorType type) const override;
  void SetSlotCountForType(shops::DecorType type, std::int32_t count) override;
  void SetStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& storageId) override;
  void RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) override;
  void SetCollectibleInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& itemId) override;
  void ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) override;
  bool IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const override;
  SlotMap& GetItemsInSlotsByType(shops::DecorType type) override;
  SlotMap& GetCollectiblesInSlotsByType(shops::DecorType type) override;

 private:
  void CheckSlotDicsForType(shops::DecorType type);

  engine::Event<> onSlotsDataChanged_;
  // Stand-ins for missing arguments.
  SlotMaps ownSlotItemsSet_;
  SlotMaps ownSlots_;
  SlotMaps& _slotItemsSet;
  SlotMaps& _slots;
  SlotCounts _slotCounts;
};

}  // namespace attic
