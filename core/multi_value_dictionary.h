#pragma once

#include <vector>

#include "core/errors.h"
#include "core/ordered_map.h"
#include "core/text_form.h"

namespace core {

// A dictionary that keeps several values per key, in the order they were added. It is a dictionary of
// lists, whose lists can also be reached directly.
template <class Key, class Value>
class MultiValueDictionary : public OrderedMap<Key, std::vector<Value>> {
 public:
  // Appends `value` to the list of `key`, creating the list first when the key has none.
  void Add(const Key& key, Value value) { (*this)[key].push_back(std::move(value)); }

  // The whole list of `key`; the key is removed.
  std::vector<Value> FetchAll(const Key& key) {
    auto it = FindOrThrow(key);
    std::vector<Value> values = std::move(it->second);
    this->erase(it);
    return values;
  }

  // The first value of `key`; it leaves the list, or the key goes when it was the last value.
  Value FetchFirst(const Key& key) {
    auto it = FindOrThrow(key);
    auto& values = it->second;
    if (values.size() > 1) {
      Value first = std::move(values.front());
      values.erase(values.begin());
      return first;
    }
    // An empty list (only reachable by editing the lists directly) throws std::out_of_range.
    Value first = std::move(values.at(0));
    this->erase(it);
    return first;
  }

 private:
  typename OrderedMap<Key, std::vector<Value>>::iterator FindOrThrow(const Key& key) {
    auto it = this->find(key);
    if (it == this->end()) throw KeyNotFoundError("The key '" + ToText(key) + "' was not present");
    return it;
  }
};

}  // namespace core
