#pragma once

#include <functional>

#include "core/generator.h"

namespace core {

class IntExtensions {
 public:
  IntExtensions() = delete;

  // Runs `action` n times (not at all for n <= 0); the second form passes 0 to n - 1. An absent action is
  // an ArgumentNullError.
  static void Times(int n, const std::function<void()>& action);
  static void Times(int n, const std::function<void(int)>& action);

  // Every integer from `from` to `to`, both included, counting up or down; safe at the ends of the int range.
  static void To(int from, int to, const std::function<void(int)>& action);
  // The same integers as a lazy sequence; each enumeration starts again at `from`.
  static Seq<int> EnumerateTo(int from, int to);

  static int PositiveOrZero(int v) { return v > 0 ? v : 0; }
};

}  // namespace core
