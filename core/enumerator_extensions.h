#pragma once

#include <functional>

#include "core/generator.h"
#include "core/routines/enumerator.h"

namespace core {

class EnumeratorExtensions {
 public:
  EnumeratorExtensions() = delete;

  // Advances the enumerator to its end, passing each current element to `action` when one is given.
  static void Enumerate(IEnumerator& enumerator, const std::function<void(const YieldValue&)>& action = nullptr) {
    while (enumerator.MoveNext())
      if (action) action(enumerator.Current());
  }
  template <class T>
  static void Enumerate(Generator<T>& enumerator, const std::function<void(T&)>& action = nullptr) {
    while (enumerator.Next())
      if (action) action(enumerator.Value());
  }
};

}  // namespace core
