#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace core {

// A value that may be absent by the plain test: a pointer, a smart pointer or an optional. A destroyed engine
// object held this way is still present here.
template <class P>
concept Nullable = requires(const P& p) {
  static_cast<bool>(p);
  *p;
};

class MaybeObjects {
 public:
  MaybeObjects() = delete;

  // Runs `action(*source)` when present; returns `source`.
  template <Nullable P, class F>
  static const P& Do(const P& source, F action) {
    if (source) action(source);
    return source;
  }

  // `function(source)` when present, otherwise `defaultValue`.
  template <Nullable P, class F, class R = std::invoke_result_t<F&, const P&>>
  static R Return(const P& source, F function, R defaultValue = R{}) {
    return source ? function(source) : defaultValue;
  }

  // `source` when present and `condition(source)` holds, otherwise `defaultValue`.
  template <Nullable P, class F>
  static P If(const P& source, F condition, P defaultValue = P{}) {
    return source && condition(source) ? source : defaultValue;
  }

  // `source` when present, otherwise `function()`.
  template <Nullable P, class F>
  static P Recover(const P& source, F function) {
    return source ? source : P(function());
  }

  // `source` as a TResult when it is one (its class is TResult or derives from it), otherwise `defaultValue`.
  template <class TResult, class T>
  static std::shared_ptr<TResult> ToType(const std::shared_ptr<T>& source,
                                         std::shared_ptr<TResult> defaultValue = nullptr) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (auto cast = std::dynamic_pointer_cast<TResult>(source)) return cast;
    } else if constexpr (std::is_convertible_v<T*, TResult*>) {
      if (source) return source;
    }
    return defaultValue;
  }
  template <class TResult, class T>
  static TResult* ToType(T* source, TResult* defaultValue = nullptr) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (auto* cast = dynamic_cast<TResult*>(source)) return cast;
    } else if constexpr (std::is_convertible_v<T*, TResult*>) {
      if (source) return source;
    }
    return defaultValue;
  }
};

}  // namespace core
