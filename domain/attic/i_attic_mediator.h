#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/cust_storage_item.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace attic {

// The attic data service of the whole game: its operations work on the slots and storage handed over last.
// Read-only mode (a visited attic) blocks only placing from storage and new marks.
class IAtticMediator {
 public:
  virtual ~IAtticMediator() = default;
  // Raised after the attic's slots or storage changed, and after every hand-over.
  virtual engine::Event<>& OnAtticDataChanged() = 0;
  // (itemId), raised before a received item enters the storage.
  virtual engine::Event<std::string>& OnItemRecieved() = 0;
  virtual void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                            std::shared_ptr<IStorage> storage) = 0;
  // The live slot maps of a kind: slot index -> storage id, and slot index -> card sprite name.
  virtual const SlotMap& CurrentSlotsByDecorType(shops::DecorType type) = 0;
  virtual const SlotMap& CurrentSlotCollectiblesByDecorType(shops::DecorType type) = 0;
  // Every record of the storage, delivered or still on its way, in the storage's order.
  virtual std::vector<std::shared_ptr<ICustStorageItem>> CurrentStorage() const = 0;
  // Shows a card (its sprite name) in a slot; an index beyond the kind's slots is an error.
  virtual void SetCollectableIntoSlot(const std::string& itemId, shops::DecorType type, std::int32_t slotIndex) = 0;
  // Places a stored item into a slot; refused silently out of range, with an empty id or in read-only mode.
  virtual void SetStorageItemIntoSlot(const std::string& storageItem, shops::DecorType type,
                                      std::int32_t slotIndex) = 0;
  virtual bool IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const = 0;
  // Raises OnItemRecieved(itemId), then adds one piece delivered at deliveryTime, its new mark set whatever
  // newMark says, and returns its storage id.
  virtual std::string ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool newMark) = 0;
  // Ends a delivery now.
  virtual void DeliverySkip(const std::string& storageItem) = 0;
  virtual void SetNewMark(const std::string& storageId, bool toTrue) = 0;
  // Empties a slot: its item and its card.
  virtual void RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) = 0;
  virtual void ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) = 0;
};

}  // namespace attic
