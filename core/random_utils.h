#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/random_extensions.h"
#include "core/zerv_tuple.h"

namespace core {

// The one shared generator behind every random operation that is not given a generator of its own. It is
// created at first use and seeded from the clock; tests install a scripted one.
class RandomUtils {
 public:
  RandomUtils() = delete;

  static IRandom& Random();
  // Replaces the shared generator and returns the previous one; null installs a fresh clock-seeded one.
  static std::unique_ptr<IRandom> SetGenerator(std::unique_ptr<IRandom> generator);

  static int Next() { return Random().Next(); }
  // `Next() % max`; `max` must be greater than 0 (ArgumentError otherwise).
  static int Next(int max) { return RandomExtensions::Next(Random(), max); }
  static float NextFloat() { return RandomExtensions::NextFloat(Random()); }
  static int Range(int min, int max) { return Random().Next(min, max); }
  static float Range(float min, float max) { return RandomExtensions::Range(Random(), min, max); }
  template <class Weight>
  static int Range(int min, int max, Weight weight) {
    return RandomExtensions::Range(Random(), min, max, weight);
  }
  template <ReflectedEnum T>
  static T Enum() {
    return RandomExtensions::Enum<T>(Random());
  }
  template <ReflectedEnum T, class Weight>
  static T Enum(Weight weight) {
    return RandomExtensions::Enum<T>(Random(), weight);
  }

  // Shuffles positions [start, end) of a random-access container in place (Fisher-Yates).
  template <class C>
  static void ShuffleStretch(C& items, std::size_t start, std::size_t end) {
    for (std::size_t i = end; i > start + 1; --i) {
      auto j = static_cast<std::size_t>(Range(static_cast<int>(start), static_cast<int>(i)));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

  // A value chosen by weight: the pairs are copied and shuffled, x = Range(0, sum of all weights) is drawn,
  // and the value whose slot holds x is returned. ArgumentError when the weights sum below 0.
  template <ReEnumerable R>
  static auto GetRandomWeightedValue(const R& weightedValues) {
    using Pair = ElementOf<R>;
    std::vector<Pair> pairs;
    for (const auto& pair : weightedValues) pairs.push_back(pair);
    std::int64_t sum = 0;
    for (const auto& pair : pairs) sum += pair.Second;
    if (sum > std::numeric_limits<int>::max()) throw OverflowError("The weights sum beyond the integer range.");
    ShuffleStretch(pairs, 0, pairs.size());
    return GetValueForRangeOrDefault(pairs, Range(0, static_cast<int>(sum)));
  }

  // The pairs of positive weight get consecutive slots from 0, each as wide as its weight; the value whose
  // slot holds `value`, or the default.
  template <ReEnumerable R>
  static auto GetValueForRangeOrDefault(const R& ranges, int value) {
    using Value = std::remove_cvref_t<decltype(std::ranges::begin(ranges)->First)>;
    std::int64_t start = 0;
    for (const auto& pair : ranges) {
      if (pair.Second <= 0) continue;
      std::int64_t end = start + pair.Second;
      if (value >= start && value < end) return Value(pair.First);
      start = end;
    }
    return Value{};
  }
};

}  // namespace core
