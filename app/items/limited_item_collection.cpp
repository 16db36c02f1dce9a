/*
 * Puts a limit on the number of distinct ids over an inner ItemCollection that holds the
 * quantities. The base class shares the capacity and the queries; the two final classes differ in
 * what a full collection does to Add and in whose events listeners receive.
 */
#include "app/items/limited_item_collection.h"

#include "engine/log.h"

namespace app {
namespace {

constexpr const char* kFullCollection = "trying to add item in full collection";

}  // namespace

void LimitedItemCollectionBase::Capacity(std::int32_t capacity) {
  if (capacity < 0) return;
  // Lowering the capacity below the current stack count removes nothing; CanAdd just refuses new
  // ids until enough stacks are gone.
  _capacity = capacity;
  onCapacityChanged_.Raise();
}

bool LimitedItemCollectionBase::CanAdd(const std::string& id) const {
  // With capacity 2 and a and b held, more of a is accepted while c is refused.
  return _itemCollection.Contains(id) || _itemCollection.ItemCount() < _capacity;
}

bool LimitedItemCollectionBase::HasRequirements(const std::vector<std::string>* names,
                                                const std::vector<std::int32_t>* quantities) const {
  if (!names || !quantities) {
    engine::Log::Error("HasRequirements() error, arg is null");
    return false;
  }
  // Equal lengths are established before the loop, which indexes both arrays with one counter.
  if (names->size() != quantities->size()) {
    engine::Log::Error("HasRequirements() error, array args unsync");
    return false;
  }
  if (names->empty()) {
    engine::Log::Warning("HasRequirements() warning, arg lenght is 0");
    return true;
  }
  for (std::size_t i = 0; i < names->size(); ++i)
    if (_itemCollection.GetQuantity((*names)[i]) < (*quantities)[i]) return false;
  return true;
}

void LimitedItemWithChargesCollection::SpecialAdd(const std::string& id, std::int32_t quantity) {
  _itemCollection.Add(id, quantity);
  // These are this class's own events, separate from the inner collection's, which have already
  // run inside Add.
  onCollectionChanged_.Raise();
  onAddElement_.Raise(id, quantity);
}

void LimitedItemWithChargesCollection::Add(const std::string& id, std::int32_t quantity) {
  if (!CanAdd(id)) {
    engine::Log::Warning(kFullCollection);
    return;
  }
  SpecialAdd(id, quantity);
}

void LimitedItemWithChargesCollection::Remove(const std::string& id, std::int32_t quantity) {
  _itemCollection.Remove(id, quantity);
  onCollectionChanged_.Raise();
}

void LimitedItemCollection::Add(const std::string& id, std::int32_t quantity) {
  if (!CanAdd(id)) engine::Log::Warning(kFullCollection);
  _itemCollection.Add(id, quantity);
}

}  // namespace app
