#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ordered_map.h"
#include "domain/attic/cust_storage_item.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace attic {

// Another player's attic, as a friend visit would receive it.
class IAtticState {
 public:
  virtual ~IAtticState() = default;
};

// Per decoration kind, slot index -> storage id (placed items) or sprite name (cards).
using SlotMap = core::OrderedMap<std::int32_t, std::string>;
using SlotMaps = core::OrderedMap<shops::DecorType, SlotMap>;
// Decoration kind -> number of slots at one attic level.
using SlotCounts = core::OrderedMap<shops::DecorType, std::int32_t>;

// The decoration slots of an attic. A slot index i of a kind with n slots is valid for 0 <= i <= n - 1;
// entries beyond a smaller count stay and are listed.
class IAtticSlots {
 public:
  virtual ~IAtticSlots() = default;
  virtual engine::Event<>& OnSlotsDataChanged() = 0;
  // 0 for a kind without a count.
  virtual std::int32_t GetSlotCountForType(shops::DecorType type) const = 0;
  virtual void SetSlotCountForType(shops::DecorType type, std::int32_t count) = 0;
  virtual void SetStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& storageId) = 0;
  virtual void RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) = 0;
  // itemId is the sprite name of the card.
  virtual void SetCollectibleInSlot(shops::DecorType type, std::int32_t slotIndex, const std::string& itemId) = 0;
  virtual void ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) = 0;
  virtual bool IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const = 0;
  // The live maps of the kind: later changes show in them.
  virtual SlotMap& GetItemsInSlotsByType(shops::DecorType type) = 0;
  virtual SlotMap& GetCollectiblesInSlotsByType(shops::DecorType type) = 0;
};

// The decoration storage of an attic. Records are added and changed, never removed.
class IStorage {
 public:
  virtual ~IStorage() = default;
  // Raised after every change.
  virtual engine::Event<>& ItemsChanged() = 0;
  // A new list of the live records, in the storage's order.
  virtual std::vector<std::shared_ptr<ICustStorageItem>> StorageItems() const = 0;
  // Adds a record under a new storage id and returns the id.
  virtual std::string AddItem(const std::string& itemId, core::DateTime deliverTime, bool newMark) = 0;
  virtual void SetMarkForItem(const std::string& storageId, bool toTrue) = 0;
  virtual void SetDeliveryDateForItem(const std::string& storageId, core::DateTime dTime) = 0;
};

}  // namespace attic
