#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/enumerable_extensions.h"
#include "core/errors.h"
#include "core/ordered_map.h"
#include "core/text.h"
#include "core/text_form.h"

namespace core {

namespace detail {
template <class T>
struct ListTraits {
  static constexpr bool IsList = false;
};
template <class T, class A>
struct ListTraits<std::vector<T, A>> {
  static constexpr bool IsList = true;
  static constexpr bool CanBeAbsent = false;
  using Element = T;
};
template <class T, class A>
struct ListTraits<std::shared_ptr<std::vector<T, A>>> {
  static constexpr bool IsList = true;
  static constexpr bool CanBeAbsent = true;
  using Element = T;
};
}  // namespace detail

// Operations on dictionaries (OrderedMap, std::map, std::unordered_map). Where an order shows, it is the
// dictionary's enumeration order.
class DictionaryExtensions {
 public:
  DictionaryExtensions() = delete;

  // The value of `key`, which is removed; KeyNotFoundError (dictionary unchanged) for a missing key.
  template <class Map>
  static typename Map::mapped_type Fetch(Map& dictionary, const typename Map::key_type& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) ThrowKeyNotFound(key);
    auto value = std::move(it->second);
    dictionary.erase(it);
    return value;
  }

  // The key of the first entry whose value equals `value`.
  template <class Map>
  static typename Map::key_type GetKeyByValue(const Map& dictionary, const typename Map::mapped_type& value) {
    for (const auto& [key, entry] : dictionary)
      if (entry == value) return key;
    throw KeyNotFoundError("Just kidding, value is not found: " + ToText(value));
  }

  // Replaces the value of `key`, or adds the entry.
  template <class Map, class V>
    requires std::is_convertible_v<V&&, typename Map::mapped_type>
  static void ModifyOrAdd(Map& dictionary, const typename Map::key_type& key, V&& value) {
    auto it = dictionary.find(key);
    if (it != dictionary.end()) {
      it->second = std::forward<V>(value);
    } else {
      dictionary.emplace(key, std::forward<V>(value));
    }
  }

  // For a dictionary of lists: appends `value` to the key's list; an absent list or a missing key gets a new
  // list holding `value`.
  template <class Map, class V>
    requires(detail::ListTraits<typename Map::mapped_type>::IsList &&
             !std::is_convertible_v<V&&, typename Map::mapped_type>)
  static void ModifyOrAdd(Map& dictionary, const typename Map::key_type& key, V&& value) {
    using Traits = detail::ListTraits<typename Map::mapped_type>;
    auto it = dictionary.find(key);
    if constexpr (Traits::CanBeAbsent) {
      if (it == dictionary.end()) {
        it = dictionary.emplace(key, nullptr).first;
      }
      if (!it->second) it->second = std::make_shared<typename Map::mapped_type::element_type>();
      it->second->push_back(std::forward<V>(value));
    } else {
      if (it == dictionary.end()) it = dictionary.emplace(key, typename Map::mapped_type{}).first;
      it->second.push_back(std::forward<V>(value));
    }
  }

  // "[('a', '1'), ('b', '2')]"; a dictionary of lists shows each list as "[1,2]".
  template <class Map>
  static std::string ShowAsString(const Map& dictionary) {
    std::string text = "[";
    for (const auto& [key, value] : dictionary) text += "('" + ToText(key) + "', '" + ValueText(value) + "'), ";
    text += "]";
    return ReplaceAll(text, ", ]", "]");
  }

 private:
  template <class V>
  static std::string ValueText(const V& value) {
    using Traits = detail::ListTraits<V>;
    if constexpr (Traits::IsList) {
      if constexpr (Traits::CanBeAbsent) {
        return value ? EnumerableExtensions::ShowAsString(*value) : std::string();
      } else {
        return EnumerableExtensions::ShowAsString(value);
      }
    } else {
      return ToText(value);
    }
  }
};

}  // namespace core
