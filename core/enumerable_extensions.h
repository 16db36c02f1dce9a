#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/errors.h"
#include "core/generator.h"
#include "core/immutable_dictionary.h"
#include "core/ordered_map.h"
#include "core/random_utils.h"
#include "core/text_form.h"
#include "core/zerv_tuple.h"

namespace core {

// The natural order of values, as the library sorts them: operator<, except that NaN sorts first, so a
// float sequence always has a consistent order.
struct NaturalLess {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a)) return !std::isnan(b);
      if (std::isnan(b)) return false;
    }
    return a < b;
  }
};

class EnumerableExtensions {
 public:
  EnumerableExtensions() = delete;

  // Logical and over every element (all are evaluated). std::logic_error for an empty sequence.
  template <ReEnumerable R>
  static bool AggregateBools(const R& source) {
    auto it = std::ranges::begin(source);
    auto end = std::ranges::end(source);
    if (it == end) throw std::logic_error("Sequence contains no elements");
    bool result = static_cast<bool>(*it);
    for (++it; it != end; ++it) result = result & static_cast<bool>(*it);
    return result;
  }

  // Lazy: all elements of `source`, then `element` (Prepend: `element` first). Nothing is read before the
  // result is enumerated, and each enumeration reads `source` afresh. An lvalue source is held by reference.
  template <class R, class T = ElementOf<std::remove_cvref_t<R>>>
  static Seq<T> Append(R&& source, std::type_identity_t<T> element) {
    return Seq<T>([held = HoldSource(std::forward<R>(source)), element = std::move(element)] {
      return Concat(held, element, false);
    });
  }
  template <class R, class T = ElementOf<std::remove_cvref_t<R>>>
  static Seq<T> Prepend(R&& source, std::type_identity_t<T> element) {
    return Seq<T>([held = HoldSource(std::forward<R>(source)), element = std::move(element)] {
      return Concat(held, element, true);
    });
  }

  // A new list of the elements in their natural order (not a stable sort); absent for an absent source.
  template <ReEnumerable R>
  static std::vector<ElementOf<R>> Sort(const R& source) {
    auto list = ToList(source);
    std::sort(list.begin(), list.end(), NaturalLess{});
    return list;
  }
  // Ordered by the natural order of the selected keys, or by a comparison returning <0, 0 or >0.
  template <ReEnumerable R, class F>
  static std::vector<ElementOf<R>> Sort(const R& source, F keyOrComparison) {
    using T = ElementOf<R>;
    auto list = ToList(source);
    if constexpr (std::is_invocable_v<F&, const T&, const T&>) {
      std::sort(list.begin(), list.end(),
                [&](const T& a, const T& b) { return keyOrComparison(a, b) < 0; });
    } else {
      std::sort(list.begin(), list.end(),
                [&](const T& a, const T& b) { return NaturalLess{}(keyOrComparison(a), keyOrComparison(b)); });
    }
    return list;
  }
  template <ReEnumerable R, class... F>
  static std::optional<std::vector<ElementOf<R>>> Sort(const R* source, F... by) {
    if (!source) return std::nullopt;
    return Sort(*source, by...);
  }

  // A dictionary from each pair's First to its Second; ArgumentError for a repeated key.
  template <ReEnumerable R>
  static auto ToDictionary(const R& pairs) {
    using Pair = ElementOf<R>;
    using K = std::remove_cvref_t<decltype(std::declval<Pair>().First)>;
    using V = std::remove_cvref_t<decltype(std::declval<Pair>().Second)>;
    OrderedMap<K, V> dictionary;
    for (const auto& pair : pairs) AddUnique(dictionary, pair.First, pair.Second);
    return dictionary;
  }
  template <ReEnumerable R>
  static auto ToDictionary(const R* pairs) -> std::optional<decltype(ToDictionary(*pairs))> {
    if (!pairs) return std::nullopt;
    return ToDictionary(*pairs);
  }

  // A new dictionary of the selected keys and values (ArgumentError for a repeated key), seen read-only.
  template <ReEnumerable R, class KeySelector, class ValueSelector>
  static auto ToImmutableDictionary(const R& source, KeySelector key, ValueSelector value) {
    using T = ElementOf<R>;
    using K = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const T&>>;
    using V = std::remove_cvref_t<std::invoke_result_t<ValueSelector&, const T&>>;
    auto dictionary = std::make_shared<OrderedMap<K, V>>();
    for (const auto& element : source) AddUnique(*dictionary, key(element), value(element));
    return ImmutableDictionary<K, V>(std::shared_ptr<const OrderedMap<K, V>>(std::move(dictionary)));
  }

  // "[1,2,3]": the elements' text forms between `begin` and `end`, with `separator` between them; an absent
  // element contributes no text.
  template <ReEnumerable R>
  static std::string ShowAsString(const R& source) {
    return ShowAsString(source, ",", "[", "]");
  }
  template <ReEnumerable R>
  static std::string ShowAsString(const R& source, std::string_view separator,
                                  std::optional<std::string_view> begin = std::nullopt,
                                  std::optional<std::string_view> end = std::nullopt) {
    std::string text(begin.value_or(""));
    bool first = true;
    for (const auto& element : source) {
      if (!first) text += separator;
      first = false;
      text += ToOptionalText(element).value_or("");
    }
    text += end.value_or("");
    return text;
  }
  template <ReEnumerable R, class... Rest>
  static std::optional<std::string> ShowAsString(const R* source, Rest... rest) {
    if (!source) return std::nullopt;
    return ShowAsString(*source, rest...);
  }

  // A uniformly chosen element of the shared generator (the default value for an empty sequence).
  template <ReEnumerable R>
  static ElementOf<R> RandomElement(const R& elements) {
    return RandomExtensions::Element(RandomUtils::Random(), elements);
  }
  // An element chosen by integer weight (the default value when the weights sum below 1).
  template <ReEnumerable R, class Weight>
  static ElementOf<R> RandomElement(const R& elements, Weight weight) {
    return RandomExtensions::Element(RandomUtils::Random(), elements, weight);
  }
  template <ReEnumerable R, class Weight>
  static std::int64_t RandomIndex(const R& elements, Weight weight) {
    return RandomExtensions::ElementIndex(RandomUtils::Random(), elements, weight);
  }

 private:
  template <class Held, class T>
  static Generator<T> Concat(Held held, T element, bool elementFirst) {
    if (elementFirst) co_yield element;
    for (const auto& item : held.Get()) co_yield item;
    if (!elementFirst) co_yield element;
  }

  template <ReEnumerable R>
  static std::vector<ElementOf<R>> ToList(const R& source) {
    std::vector<ElementOf<R>> list;
    for (const auto& element : source) list.push_back(element);
    return list;
  }

  template <class Map, class K, class V>
  static void AddUnique(Map& dictionary, K&& key, V&& value) {
    if (!dictionary.try_emplace(key, std::forward<V>(value)).second)
      throw ArgumentError("An item with the same key has already been added. Key: " + ToText(key));
  }
};

}  // namespace core
