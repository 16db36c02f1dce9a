/*
 * Keeps a quantity per item id and announces changes once the map holds the new value, so a
 * handler that queries the collection sees the result. The constructor fills the map without
 * raising events. Remove relies on CanRemove for its checks, and an id without an entry counts as
 * quantity 0 throughout.
 */
#include "app/items/item_collection.h"

#include <algorithm>

#include "domain/app/currency.h"
#include "engine/log.h"

namespace app {

ItemCollection::ItemCollection(const std::vector<std::string>& keys, const std::vector<std::int32_t>& values) {
  const std::size_t count = std::min(keys.size(), values.size());
  // Keys {a, b, a} with values {1, 2, 9} store a=1 and b=2; without the test, insert_or_assign
  // would let the 9 win.
  for (std::size_t i = 0; i < count; ++i)
    if (!dict_.contains(keys[i])) dict_.insert_or_assign(keys[i], values[i]);
}

std::int32_t ItemCollection::GetQuantity(const std::string& id) const {
  auto it = dict_.find(id);
  return it == dict_.end() ? 0 : it->second;
}

void ItemCollection::Add(const std::string& id, std::int32_t quantity) {
  if (quantity <= 0) return;
  auto it = dict_.find(id);
  if (it == dict_.end()) {
    dict_.insert_or_assign(id, quantity);
  } else {
    it->second = SaturatingAdd(it->second, quantity, "item quantity");
  }
  OnAddElement.Raise(id, quantity);
  OnCollectionChanged.Raise();
}

std::vector<std::string> ItemCollection::GetInventoryIdsExist() const {
  std::vector<std::string> ids;
  ids.reserve(dict_.size());
  for (const auto& [id, quantity] : dict_) ids.push_back(id);
  return ids;
}

bool ItemCollection::CanRemove(const std::string& id, std::int32_t quantity) const {
  if (quantity < 0) return false;
  if (quantity == 0) return true;
  return GetQuantity(id) >= quantity;
}

void ItemCollection::Remove(const std::string& id, std::int32_t quantity) {
  if (!CanRemove(id, quantity)) {
    engine::Log::Error("tried to remove element quatity that cant be removed: " + id);
    return;
  }
  // Quantity 0 of an absent id passes CanRemove and lands here as 0 == 0, so at() below is reached
  // only for an id that has an entry.
  if (quantity == GetQuantity(id)) {
    dict_.erase(id);
  } else {
    dict_.at(id) -= quantity;
  }
  OnRemoveElement.Raise(id, quantity);
  OnCollectionChanged.Raise();
}

}  // namespace app
