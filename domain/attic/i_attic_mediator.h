#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/cust_storage_item.h"
#include "engine/event.h"

namespace attic {

// The attic's slot and storage operations work on the slots and storage handed over last. Read-only mode
// (a visited attic) blocks placing from storage and new marks.
class IAtticMediator {
 public:
  virtual ~IAtticMediator() = default;
  virtual void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                            std::shared_ptr<IStorage> storage) = 0;
  // Every record of the player's storage, delivered or still on its way, in the storage's order.
  virtual std::vector<std::shared_ptr<CustStorageItem>> CurrentStorage() const = 0;
  // Raises OnItemRecieved(itemId), then adds one piece delivered at deliveryTime (a new storage id, new mark
  // set) and returns its storage id.
  virtual std::string ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool newMark) = 0;
  // (itemId), raised before a received item enters the storage.
  virtual engine::Event<std::string>& OnItemRecieved() = 0;
  // Raised after the attic's slots or storage changed, for the views that show what it holds.
  virtual engine::Event<>& OnAtticDataChanged() = 0;
};

}  // namespace attic
