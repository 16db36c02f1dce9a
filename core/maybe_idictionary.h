#pragma once

#include <type_traits>

#include "core/maybe_objects.h"

namespace core {

// Absent-tolerant operations on dictionaries held by a pointer, smart pointer or optional.
class MaybeIDictionary {
 public:
  MaybeIDictionary() = delete;

  // Runs `action(key, value)` on each entry in enumeration order; returns the dictionary (absent stays absent).
  template <Nullable P, class F>
  static const P& ForEach(const P& dictionary, F action) {
    if (!dictionary) return dictionary;
    for (const auto& [key, value] : *dictionary) action(key, value);
    return dictionary;
  }

  // The value under `key`, or `defaultValue` when the dictionary is absent or lacks the key.
  template <Nullable P, class K, class V>
  static auto ByKey(const P& dictionary, const K& key, const V& defaultValue) {
    using Mapped = typename std::remove_cvref_t<decltype(*dictionary)>::mapped_type;
    if (!dictionary) return Mapped(defaultValue);
    auto it = dictionary->find(key);
    return it == dictionary->end() ? Mapped(defaultValue) : it->second;
  }

  template <Nullable P, class K>
  static auto ByKeyOrDefault(const P& dictionary, const K& key) {
    using Mapped = typename std::remove_cvref_t<decltype(*dictionary)>::mapped_type;
    return ByKey(dictionary, key, Mapped{});
  }
};

}  // namespace core
