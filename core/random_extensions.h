#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "core/enum_info.h"
#include "core/errors.h"
#include "core/random.h"

namespace core {

// A sequence that can be enumerated more than once (containers, Seq).
template <class R>
concept ReEnumerable = std::ranges::range<const R&>;

template <ReEnumerable R>
using ElementOf = std::remove_cvref_t<std::ranges::range_reference_t<const R&>>;

// Draws on a given generator.
class RandomExtensions {
 public:
  RandomExtensions() = delete;

  // The unbounded draw reduced by the remainder; `max` must be greater than 0.
  static int Next(IRandom& r, int max) {
    if (max <= 0) throw ArgumentError("max must be greater than 0");
    return r.Next() % max;
  }
  static float NextFloat(IRandom& r) { return static_cast<float>(r.NextDouble()); }
  static bool NextBool(IRandom& r) { return r.NextDouble() >= 0.5; }
  static float Range(IRandom& r, float min, float max) { return (max - min) * NextFloat(r) + min; }
  // `min` inclusive, `max` exclusive.
  static int Range(IRandom& r, int min, int max) { return r.Next(min, max); }

  // An integer of [min, max) chosen by weight; -1 when the range is empty, the weights sum to 0 or less, or
  // none is chosen.
  template <class Weight>
  static int Range(IRandom& r, int min, int max, Weight weight) {
    if (min >= max) return -1;
    auto index = PickWeighted(r, [&](auto&& visit) {
      for (std::int64_t i = min; i < max; ++i)
        if (visit(weight(static_cast<int>(i)))) return;
    });
    return index ? static_cast<int>(min + *index) : -1;
  }

  // A uniformly chosen element: counts the elements, then takes the one at `r.Next(count)`. The default value
  // when there is none.
  template <ReEnumerable R>
  static ElementOf<R> Element(IRandom& r, const R& elements) {
    std::int64_t count = 0;
    for (auto it = std::ranges::begin(elements); it != std::ranges::end(elements); ++it) ++count;
    if (count == 0) return ElementOf<R>{};
    if (count > std::numeric_limits<int>::max()) throw OverflowError("Too many elements for a random choice.");
    return At(elements, r.Next(static_cast<int>(count)));
  }

  // An element chosen by integer weight; the default value when the weights sum to less than 1.
  template <ReEnumerable R, class Weight>
  static ElementOf<R> Element(IRandom& r, const R& elements, Weight weight) {
    std::int64_t index = ElementIndex(r, elements, weight);
    return index < 0 ? ElementOf<R>{} : At(elements, index);
  }

  // The index of the element chosen by weight, or -1.
  template <ReEnumerable R, class Weight>
  static std::int64_t ElementIndex(IRandom& r, const R& elements, Weight weight) {
    auto index = PickWeighted(r, [&](auto&& visit) {
      for (const auto& element : elements)
        if (visit(weight(element))) return;
    });
    return index.value_or(-1);
  }

  // A uniformly chosen member of an enumeration.
  template <ReflectedEnum T>
  static T Enum(IRandom& r) {
    auto values = EnumValues<T>();
    if (values.empty()) throw std::out_of_range("The enumeration has no members.");
    return values[static_cast<std::size_t>(r.Next(static_cast<int>(values.size())))];
  }

  // A member chosen by weight; the zero value when none is chosen.
  template <ReflectedEnum T, class Weight>
  static T Enum(IRandom& r, Weight weight) {
    auto values = EnumValues<T>();
    std::int64_t index = ElementIndex(r, values, weight);
    return index < 0 ? T{} : values[static_cast<std::size_t>(index)];
  }

  // The weighted choice: sum the weights in one pass, draw x = r.Next(sum), and take the first candidate
  // whose running total exceeds x in a second pass. `forEach(visit)` calls `visit(weight)` for each candidate
  // in order until it returns true.
  template <class ForEach>
  static std::optional<std::int64_t> PickWeighted(IRandom& r, ForEach forEach) {
    std::int64_t sum = 0;
    forEach([&](std::int64_t w) {
      sum += w;
      return false;
    });
    if (sum < 1) return std::nullopt;
    if (sum > std::numeric_limits<int>::max()) throw OverflowError("The weights sum beyond the integer range.");
    int x = r.Next(static_cast<int>(sum));
    std::int64_t total = 0;
    std::int64_t position = 0;
    std::optional<std::int64_t> chosen;
    forEach([&](std::int64_t w) {
      total += w;
      if (total > x) {
        chosen = position;
        return true;
      }
      ++position;
      return false;
    });
    return chosen;
  }

 private:
  template <ReEnumerable R>
  static ElementOf<R> At(const R& elements, std::int64_t index) {
    for (const auto& element : elements)
      if (index-- == 0) return element;
    return ElementOf<R>{};
  }
};

}  // namespace core
