/*
 * Keeps the attic's stored items as shared records in a map owned elsewhere, each under a drawn
 * id. Adding and both setters change that map directly and then raise one event, while reading
 * copies the record pointers into a fresh list, so callers share the records but not the map.
 */
#include "attic/storage.h"

#include <utility>

namespace attic {

Storage::Storage(StorageMap& storageSavedData, StorageIdSource drawBytes)
    : _storageSavedData(storageSavedData), drawBytes_(std::move(drawBytes)) {}

std::vector<std::shared_ptr<ICustStorageItem>> Storage::StorageItems() const {
  std::vector<std::shared_ptr<ICustStorageItem>> items;
  items.reserve(_storageSavedData.size());
  // A key may hold a null record, which is left out, so the list can be shorter than the map.
  for (const auto& [id, record] : _storageSavedData)
    if (record) items.push_back(record);
  return items;
}

std::string Storage::AddItem(const std::string& itemId, core::DateTime deliverTime, bool newMark) {
  std::string id = NewStorageId([this](const std::string& candidate) { return _storageSavedData.contains(candidate); },
                                drawBytes_);
  if (id.empty()) return id;
  auto record = std::make_shared<CustStorageItem>();
  record->StorageId = id;
  record->ItemId = itemId;
  record->DeliverTime = deliverTime;
  record->HasNewMark = newMark;
  // Stored before the event is raised, so a listener that reads the list finds the new record.
  _storageSavedData.insert_or_assign(id, std::move(record));
  itemsChanged_.Raise();
  return id;
}

CustStorageItem* Storage::Find(const std::string& storageId) const {
  const auto it = _storageSavedData.find(storageId);
  return it != _storageSavedData.end() ? it->second.get() : nullptr;
}

void Storage::SetMarkForItem(const std::string& storageId, bool toTrue) {
  CustStorageItem* record = Find(storageId);
  if (!record) return;
  record->HasNewMark = toTrue;
  itemsChanged_.Raise();
}

void Storage::SetDeliveryDateForItem(const std::string& storageId, core::DateTime dTime) {
  CustStorageItem* record = Find(storageId);
  if (!record) return;
  record->DeliverTime = dTime;
  itemsChanged_.Raise();
}

}  // namespace attic
