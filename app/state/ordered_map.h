#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace app {

// A dictionary that enumerates in insertion order (re-setting a key keeps its place; a removed key that comes
// back goes to the end). Values keep their address until their own entry is erased, so a model may hold a
// reference to a value while other entries come and go.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert_or_assign(e.first, e.second);
  }
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      clear();
      CopyFrom(other);
    }
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  bool contains(const K& key) const { return index_.find(key) != index_.end(); }
  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("The given key was not present in the dictionary");
    return it->second->second;
  }
  const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }

  // The value of the key, added at the end with V{} when absent.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return it->second->second;
    return Append(key, V{})->second;
  }

  iterator insert_or_assign(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      it->second->second = std::move(value);
      return it->second;
    }
    return Append(key, std::move(value));
  }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(it->second);
    index_.erase(it);
    return true;
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    auto ia = a.begin();
    for (auto ib = b.begin(); ib != b.end(); ++ia, ++ib) {
      if (!(ia->first == ib->first) || !(ia->second == ib->second)) return false;
    }
    return true;
  }

 private:
  iterator Append(const K& key, V value) {
    entries_.emplace_back(key, std::move(value));
    auto last = std::prev(entries_.end());
    index_.emplace(key, last);
    return last;
  }
  void CopyFrom(const OrderedMap& other) {
    for (const auto& e : other.entries_) Append(e.first, e.second);
  }

  std::list<value_type> entries_;
  std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace app
