#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ordered_map.h"
#include "engine/event.h"

namespace app {

// Item ids (opaque, exact strings) to quantities, with change events. Enumerates in insertion order; an id
// added again after its removal goes to the end. Main thread only.
class ItemCollection {
 public:
  using Dictionary = core::OrderedMap<std::string, std::int32_t>;

  engine::Event<> OnCollectionChanged;
  engine::Event<std::string, std::int32_t> OnAddElement;
  engine::Event<std::string, std::int32_t> OnRemoveElement;

  ItemCollection() = default;
  // Parallel arrays, taken without checks on the quantities; entries past the shorter array are ignored and
  // a repeated id keeps its first quantity.
  ItemCollection(const std::vector<std::string>& keys, const std::vector<std::int32_t>& values);
  ItemCollection(const ItemCollection&) = delete;
  ItemCollection& operator=(const ItemCollection&) = delete;

  const Dictionary& Dict() const { return dict_; }
  void Dict(Dictionary dict) { dict_ = std::move(dict); }

  std::int32_t ItemCount() const { return static_cast<std::int32_t>(dict_.size()); }
  bool Contains(const std::string& id) const { return dict_.contains(id); }
  // 0 when absent.
  std::int32_t GetQuantity(const std::string& id) const;
  // Nothing for quantity <= 0. Else adds (the sum saturates at the int32 limit), then raises OnAddElement,
  // then OnCollectionChanged.
  void Add(const std::string& id, std::int32_t quantity);
  // The ids present, in enumeration order.
  std::vector<std::string> GetInventoryIdsExist() const;
  // False for quantity < 0, true for 0, else whether that much is held.
  bool CanRemove(const std::string& id, std::int32_t quantity) const;
  // A refusal logs an error and changes nothing. Taking the whole quantity deletes the entry. Then raises
  // OnRemoveElement, then OnCollectionChanged.
  void Remove(const std::string& id, std::int32_t quantity);

 private:
  Dictionary dict_;
};

}  // namespace app
