/*
 * Filters stored items by decoration type and groups them into one row per item. Both functions
 * skip null entries, look items up in the catalogue and leave their input unchanged.
 */
#include "attic/ac_extension_methods.h"

#include <algorithm>

namespace attic {

StorageItems SortOutWrongDecorType(const StorageItems& items, shops::DecorType decorType, const app::ItemDB& itemDb) {
  StorageItems kept;
  for (const auto& entry : items) {
    if (!entry) continue;
    const auto item = itemDb.GetById(entry->ItemId);
    const auto* decor = item->GetComponent<app::DecorComponent>();
    if (decor && decor->DecorType == decorType) kept.push_back(entry);
  }
  return kept;
}

std::vector<AcStorageItemDefinition> ConvertAndSort(const StorageItems& items, const app::ItemDB& itemDb) {
  std::vector<AcStorageItemDefinition> rows;
  for (const auto& entry : items) {
    if (!entry) continue;
    // Entries a, b, a with storage ids 1, 2, 3 give row a with 1 and 3, then row b with 2. The
    // texture name is fetched just for an id's first entry.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.ItemID == entry->ItemId; });
    if (row != rows.end()) {
      row->StorageIDs.push_back(entry->StorageId);
      continue;
    }
    rows.push_back({entry->ItemId, {entry->StorageId}, app::ItemExtensions::GetTextureName(*itemDb.GetById(entry->ItemId))});
  }
  return rows;
}

}  // namespace attic
