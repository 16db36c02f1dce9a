#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/items/item_db.h"
#include "domain/attic/cust_storage_item.h"
#include "domain/shops/shop_states.h"

namespace attic {

// One row of a storage list: every stored piece of one item.
struct AcStorageItemDefinition {
  std::string ItemID;
  // In storage order.
  std::vector<std::string> StorageIDs;
  std::string TextureName;
};

using StorageItems = std::vector<std::shared_ptr<ICustStorageItem>>;

// The entries whose catalogue item is a decoration of that type, in the input's order.
StorageItems SortOutWrongDecorType(const StorageItems& items, shops::DecorType decorType, const app::ItemDB& itemDb);

// One row per item id, in the order of each id's first entry.
std::vector<AcStorageItemDefinition> ConvertAndSort(const StorageItems& items, const app::ItemDB& itemDb);

}  // namespace attic
