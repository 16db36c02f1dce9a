#pragma once

#include <memory>
#include <string>
#include <vector>

#include "attic/storage_id.h"
#include "core/ordered_map.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/cust_storage_item.h"

namespace attic {

using StorageMap = core::OrderedMap<std::string, std::shared_ptr<CustStorageItem>>;

// The attic storage over the game state's StorageItems map, held by reference: a load that replaces the
// state's contents keeps the map object, so the storage stays valid. It never saves.
class Storage final : public IStorage {
 public:
  explicit Storage(StorageMap& storageSavedData,
                   StorageIdSource drawBytes = static_cast<void (*)(StorageIdBytes&)>(SystemRandomBytes));

  engine::Event<>& ItemsChanged() override { return itemsChanged_; }
  std::vector<std::shared_ptr<ICustStorageItem>> StorageItems() const override;
  // The item id is stored as passed. When no free id can be drawn, nothing is added and the id is empty.
  std::string AddItem(const std::string& itemId, core::DateTime deliverTime, bool newMark) override;
  // Both raise ItemsChanged also when the value stays; an id the storage does not hold is ignored.
  void SetMarkForItem(const std::string& storageId, bool toTrue) override;
  void SetDeliveryDateForItem(const std::string& storageId, core::DateTime dTime) override;

 private:
  CustStorageItem* Find(const std::string& storageId) const;

  engine::Event<> itemsChanged_;
  StorageMap& _storageSavedData;
  StorageIdSource drawBytes_;
};

}  // namespace attic
