#pragma once

#include <memory>
#include <vector>

#include "core/ordered_map.h"

namespace core {

// A read-only view of a dictionary: nothing is copied, and changes its owner makes show through.
template <class K, class V, class Map = OrderedMap<K, V>>
class ImmutableDictionary {
 public:
  using const_iterator = typename Map::const_iterator;

  // Shares ownership of the wrapped dictionary.
  explicit ImmutableDictionary(std::shared_ptr<const Map> inner) : inner_(std::move(inner)) {}
  // A view of a dictionary owned elsewhere, which must outlive the view.
  explicit ImmutableDictionary(const Map& inner) : inner_(std::shared_ptr<const Map>{}, &inner) {}

  const V& operator[](const K& key) const {
    auto it = inner_->find(key);
    if (it == inner_->end()) ThrowKeyNotFound(key);
    return it->second;
  }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& entry : *inner_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const auto& entry : *inner_) values.push_back(entry.second);
    return values;
  }
  std::size_t Count() const { return inner_->size(); }
  bool ContainsKey(const K& key) const { return inner_->find(key) != inner_->end(); }
  bool TryGetValue(const K& key, V& value) const {
    auto it = inner_->find(key);
    if (it == inner_->end()) return false;
    value = it->second;
    return true;
  }

  const_iterator begin() const { return inner_->begin(); }
  const_iterator end() const { return inner_->end(); }

 private:
  std::shared_ptr<const Map> inner_;
};

}  // namespace core
