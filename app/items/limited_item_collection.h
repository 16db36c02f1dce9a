#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/items/item_collection.h"
#include "engine/event.h"

namespace app {

// The inventory as every feature sees it: a bag of item ids limited in stacks (distinct ids), not units.
class ILimitedItemCollection {
 public:
  virtual ~ILimitedItemCollection() = default;

  virtual engine::Event<std::string, std::int32_t>& OnAddElement() = 0;
  virtual engine::Event<>& OnCapacityChanged() = 0;
  virtual engine::Event<>& OnCollectionChanged() = 0;
  virtual std::int32_t Capacity() const = 0;
  virtual void Capacity(std::int32_t capacity) = 0;
  virtual std::int32_t StacksCount() const = 0;
  virtual bool CanAdd(const std::string& id) const = 0;
  virtual void SpecialAdd(const std::string& id, std::int32_t quantity) = 0;
  virtual void Add(const std::string& id, std::int32_t quantity) = 0;
  virtual bool CanRemove(const std::string& id, std::int32_t quantity) const = 0;
  virtual void Remove(const std::string& id, std::int32_t quantity) = 0;
  virtual bool Contains(const std::string& id) const = 0;
  virtual std::vector<std::string> GetInventoryIdsExist() const = 0;
  virtual std::int32_t GetQuantity(const std::string& id) const = 0;
  // Whether every name is held at least in its quantity. Null arrays or arrays of different lengths log an
  // error and give false; two empty arrays log a warning and give true.
  virtual bool HasRequirements(const std::vector<std::string>* names,
                               const std::vector<std::int32_t>* quantities) const = 0;
};

// The capacity and the queries that both implementations share.
class LimitedItemCollectionBase : public ILimitedItemCollection {
 public:
  engine::Event<>& OnCapacityChanged() override { return onCapacityChanged_; }
  std::int32_t Capacity() const override { return _capacity; }
  // A negative value is ignored silently; any other is stored and announced, also when unchanged.
  void Capacity(std::int32_t capacity) override;
  std::int32_t StacksCount() const override { return _itemCollection.ItemCount(); }
  // A present id can always grow; a new one needs a free stack.
  bool CanAdd(const std::string& id) const override;
  bool CanRemove(const std::string& id, std::int32_t quantity) const override {
    return _itemCollection.CanRemove(id, quantity);
  }
  bool Contains(const std::string& id) const override { return _itemCollection.Contains(id); }
  std::vector<std::string> GetInventoryIdsExist() const override { return _itemCollection.GetInventoryIdsExist(); }
  std::int32_t GetQuantity(const std::string& id) const override { return _itemCollection.GetQuantity(id); }
  bool HasRequirements(const std::vector<std::string>* names,
                       const std::vector<std::int32_t>* quantities) const override;

 protected:
  // The capacity is taken without checks.
  LimitedItemCollectionBase(std::int32_t currentCapacity, const std::vector<std::string>& keys,
                            const std::vector<std::int32_t>& values)
      : _itemCollection(keys, values), _capacity(currentCapacity) {}

  ItemCollection _itemCollection;
  std::int32_t _capacity;

 private:
  engine::Event<> onCapacityChanged_;
};

// The inventory's collection, built by the inventory model from the saved game state. Its own events run
// after the change: OnCollectionChanged first, then OnAddElement (the reverse of ItemCollection's order).
class LimitedItemWithChargesCollection final : public LimitedItemCollectionBase {
 public:
  LimitedItemWithChargesCollection(std::int32_t currentCapacity, const std::vector<std::string>& keys,
                                   const std::vector<std::int32_t>& values)
      : LimitedItemCollectionBase(currentCapacity, keys, values) {}

  ItemCollection& InternalItemCollection() { return _itemCollection; }
  const ItemCollection& InternalItemCollection() const { return _itemCollection; }

  engine::Event<std::string, std::int32_t>& OnAddElement() override { return onAddElement_; }
  engine::Event<>& OnCollectionChanged() override { return onCollectionChanged_; }
  // Without the capacity test: the scenario actions that hand items to the player use it.
  void SpecialAdd(const std::string& id, std::int32_t quantity) override;
  // A refusal logs the warning "trying to add item in full collection" and raises nothing.
  void Add(const std::string& id, std::int32_t quantity) override;
  // The inner Remove (which may refuse), then OnCollectionChanged in every case.
  void Remove(const std::string& id, std::int32_t quantity) override;

 private:
  engine::Event<std::string, std::int32_t> onAddElement_;
  engine::Event<> onCollectionChanged_;
};

// A second implementation that no part of the running game builds. Its add and collection events are the
// inner collection's (per-element event first), and its Add adds even when full, after the warning.
class LimitedItemCollection final : public LimitedItemCollectionBase {
 public:
  LimitedItemCollection(std::int32_t currentCapacity, const std::vector<std::string>& keys,
                        const std::vector<std::int32_t>& values)
      : LimitedItemCollectionBase(currentCapacity, keys, values) {}

  engine::Event<std::string, std::int32_t>& OnAddElement() override { return _itemCollection.OnAddElement; }
  engine::Event<std::string, std::int32_t>& OnRemoveElement() { return _itemCollection.OnRemoveElement; }
  engine::Event<>& OnCollectionChanged() override { return _itemCollection.OnCollectionChanged; }
  void SpecialAdd(const std::string& id, std::int32_t quantity) override { _itemCollection.Add(id, quantity); }
  void Add(const std::string& id, std::int32_t quantity) override;
  void Remove(const std::string& id, std::int32_t quantity) override { _itemCollection.Remove(id, quantity); }
};

}  // namespace app
