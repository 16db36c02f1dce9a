#include "core/int_extensions.h"

#include "core/errors.h"

namespace core {
namespace {

Generator<int> CountTo(int from, int to) {
  int step = from <= to ? 1 : -1;
  // Test before stepping, so the last value never steps past the end of the int range.
  for (int i = from;; i += step) {
    co_yield i;
    if (i == to) break;
  }
}

}  // namespace

void IntExtensions::Times(int n, const std::function<void()>& action) {
  if (!action) throw ArgumentNullError("action");
  for (int i = 0; i < n; ++i) action();
}

void IntExtensions::Times(int n, const std::function<void(int)>& action) {
  if (!action) throw ArgumentNullError("action");
  for (int i = 0; i < n; ++i) action(i);
}

void IntExtensions::To(int from, int to, const std::function<void(int)>& action) {
  if (!action) throw ArgumentNullError("action");
  int step = from <= to ? 1 : -1;
  for (int i = from;; i += step) {
    action(i);
    if (i == to) break;
  }
}

Seq<int> IntExtensions::EnumerateTo(int from, int to) {
  return Seq<int>([from, to] { return CountTo(from, to); });
}

}  // namespace core
