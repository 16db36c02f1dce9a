#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/generator.h"
#include "core/maybe_objects.h"
#include "core/random_extensions.h"

namespace core {

// Absent-tolerant operations on sequences held by a pointer, smart pointer or optional.
class MaybeIEnumerable {
 public:
  MaybeIEnumerable() = delete;

  // Runs `action` on each element in order (with its index from 0 when the action takes two arguments) and
  // returns `source`; an absent source calls nothing and stays absent.
  template <Nullable P, class F>
  static const P& ForEach(const P& source, F action) {
    if (!source) return source;
    std::size_t index = 0;
    for (const auto& element : *source) {
      if constexpr (std::is_invocable_v<F&, decltype(element), std::size_t>) {
        action(element, index++);
      } else {
        action(element);
      }
    }
    return source;
  }

  // A lazy sequence of `function` applied to each element (nothing runs before it is enumerated); absent for
  // an absent source. The source (pointer) must outlive the enumeration; a smart pointer is shared.
  template <Nullable P, class F>
  static auto Map(P source, F function) {
    using Range = std::remove_cvref_t<decltype(*source)>;
    using T = std::remove_cvref_t<std::invoke_result_t<F&, const ElementOf<Range>&>>;
    if (!source) return std::optional<Seq<T>>();
    return std::optional<Seq<T>>(Seq<T>([source, function] { return Mapped<T>(source, function); }));
  }

  // The element at `index`, or the default value when the sequence is shorter or absent. std::out_of_range
  // for a negative index.
  template <Nullable P>
  static auto ByIndex(const P& source, std::ptrdiff_t index) {
    using Range = std::remove_cvref_t<decltype(*source)>;
    using T = ElementOf<Range>;
    if (index < 0) throw std::out_of_range("index must not be negative");
    if (!source) return T{};
    if constexpr (std::ranges::random_access_range<const Range&> && std::ranges::sized_range<const Range&>) {
      const auto& list = *source;
      return static_cast<std::size_t>(index) < std::ranges::size(list) ? T(std::ranges::begin(list)[index]) : T{};
    } else {
      for (const auto& element : *source)
        if (index-- == 0) return T(element);
      return T{};
    }
  }

 private:
  template <class T, class P, class F>
  static Generator<T> Mapped(P source, F function) {
    for (const auto& element : *source) co_yield function(element);
  }
};

}  // namespace core
