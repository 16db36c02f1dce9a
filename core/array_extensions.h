#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/random_utils.h"

namespace core {

// Operations on fixed-length random-access collections (arrays, spans, vectors).
class ArrayExtensions {
 public:
  ArrayExtensions() = delete;

  // Every position gets `value`, or a new value from `generator()`, or `generator(index)`, in index order.
  template <class C, class F>
  static void Fill(C& collection, const F& valueOrGenerator) {
    using T = std::remove_cvref_t<decltype(collection[0])>;
    for (std::size_t i = 0; i < std::size(collection); ++i) {
      if constexpr (std::is_convertible_v<const F&, T>) {
        collection[i] = valueOrGenerator;
      } else if constexpr (std::is_invocable_v<const F&, int>) {
        collection[i] = valueOrGenerator(static_cast<int>(i));
      } else {
        collection[i] = valueOrGenerator();
      }
    }
  }

  // Insertion sort by a comparison returning <0, 0 or >0: each element moves left past every earlier
  // element that compares greater, so equal elements keep their order.
  template <class C, class Comparison>
  static void StableSort(C& collection, Comparison comparison) {
    for (std::size_t i = 1; i < std::size(collection); ++i) {
      auto value = std::move(collection[i]);
      std::size_t j = i;
      for (; j > 0 && comparison(collection[j - 1], value) > 0; --j) collection[j] = std::move(collection[j - 1]);
      collection[j] = std::move(value);
    }
  }

  // Shuffles the whole collection in place on the shared generator, every order equally likely.
  template <class C>
  static void Shuffle(C& collection) {
    RandomUtils::ShuffleStretch(collection, 0, std::size(collection));
  }

  // Shuffles a stretch: start = 0 for startIndex <= 0, startIndex below the length, else the last index;
  // end = the length when endIndex is beyond it, endIndex when it is past start, else start. An empty
  // collection is left alone.
  template <class C>
  static void Shuffle(C& collection, int startIndex, int endIndex) {
    auto n = static_cast<std::int64_t>(std::size(collection));
    if (n == 0) return;
    std::int64_t start = startIndex <= 0 ? 0 : startIndex < n ? startIndex : n - 1;
    std::int64_t end = endIndex > n ? n : start < endIndex ? endIndex : start;
    RandomUtils::ShuffleStretch(collection, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
  }
};

}  // namespace core
