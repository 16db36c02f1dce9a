/*
 * Keeps the entries in a linked list, which fixes the enumeration order, and a hash index from
 * each key to its list node, which makes lookups fast. Lookups go through the index and come back
 * as list iterators, so callers see only the list. Insertions end in TryEmplace. An entry added to
 * or removed from one structure has to be added to or removed from the other, because a key in the
 * index must point to a live node of the same map.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/text_form.h"

namespace core {

// Throws the key-not-found error of a dictionary lookup.
template <class K>
[[noreturn]] void ThrowKeyNotFound(const K& key) {
  throw KeyNotFoundError("The given key '" + ToText(key) + "' was not present in the dictionary.");
}

// A dictionary that enumerates its entries in insertion order (re-setting a key keeps its place; an erased
// key that is added again goes to the end), with hashed lookup. Values keep their address until their own
// entry is erased, so a model may hold a reference to a value while other entries come and go.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  // The first of two equal keys wins, because insert does not overwrite: {a, 1}, {a, 2} leaves one
  // entry with the value 1.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries) insert(entry);
  }
  // The index holds iterators into its own list, so a memberwise copy would point into `other`;
  // inserting entry by entry builds a fresh index in the same order.
  OrderedMap(const OrderedMap& other) {
    for (const auto& entry : other) insert(entry);
  }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      clear();
      for (const auto& entry : other) insert(entry);
    }
    return *this;
  }
  // A moved list takes its nodes along and their iterators stay valid, so the moved index needs no
  // rebuilding.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  size_type count(const K& key) const { return index_.count(key); }

  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) ThrowKeyNotFound(key);
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) ThrowKeyNotFound(key);
    return it->second;
  }
  // A missing key gets a value-initialised V (0 for an int) at the end, so merely reading through
  // this operator can grow the map.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    return TryEmplace(key, std::forward<Args>(args)...);
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    return TryEmplace(std::move(key), std::forward<Args>(args)...);
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
  template <class... Args>
  std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
    return try_emplace(key, std::forward<Args>(args)...);
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    return InsertOrAssign(key, std::forward<M>(value));
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
    return InsertOrAssign(std::move(key), std::forward<M>(value));
  }
  // Room for `count` entries without rehashing the index.
  void reserve(size_type count) { index_.reserve(count); }

  size_type erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    // `key` is not read after the lookup, so it may refer to the key inside the entry being
    // erased.
    auto entry = it->second;
    index_.erase(it);
    entries_.erase(entry);
    return 1;
  }
  iterator erase(const_iterator pos) {
    // The index goes first because the key is read from the node that the next line destroys.
    index_.erase(pos->first);
    return entries_.erase(pos);
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  // Equal entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    // With equal sizes, the loop can advance ia without testing it against its own end.
    if (a.size() != b.size()) return false;
    auto ia = a.begin();
    for (auto ib = b.begin(); ib != b.end(); ++ia, ++ib) {
      if (!(ia->first == ib->first) || !(ia->second == ib->second)) return false;
    }
    return true;
  }

 private:
  template <class Key, class... Args>
  std::pair<iterator, bool> TryEmplace(Key&& key, Args&&... args) {
    if (auto it = find(key); it != end()) return {it, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    auto last = std::prev(entries_.end());
    // `key` may have been moved into the node by now, so the index copies it from there.
    index_.emplace(last->first, last);
    return {last, true};
  }
  template <class Key, class M>
  std::pair<iterator, bool> InsertOrAssign(Key&& key, M&& value) {
    auto [it, added] = TryEmplace(std::forward<Key>(key), std::forward<M>(value));
    // When the key was found, TryEmplace returned before using its arguments, so `value` has not
    // been moved from and can be forwarded again.
    if (!added) it->second = std::forward<M>(value);
    return {it, added};
  }

  std::list<value_type> entries_;
  std::unordered_map<K, iterator, Hash, Equal> index_;
};

}  // namespace core
