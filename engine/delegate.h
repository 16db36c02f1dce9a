#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

// A callable with an identity, so that a handler can be found again to unsubscribe it or to replace a
// pending call it scheduled. Bound methods compare by (target object, method); free functions by address;
// any other callable by the construction it came from (copies compare equal, separate lambdas never do).
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*function)(Args...)) : call_(function), kind_(function ? Kind::Function : Kind::Empty) {
    if (function) std::memcpy(method_.data(), &function, sizeof(function));
  }

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_convertible_v<F, R (*)(Args...)> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F&& callable) : call_(std::forward<F>(callable)), kind_(Kind::Callable), token_(NextToken()) {}

  template <class T, class C, class M>
    requires std::is_base_of_v<C, std::remove_const_t<T>>
  static Delegate Bind(T* target, M C::*method) {
    Delegate d;
    d.call_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    d.kind_ = Kind::Method;
    d.target_ = static_cast<const C*>(target);
    d.targetType_ = &typeid(C);
    static_assert(sizeof(method) <= sizeof(d.method_), "member pointer larger than expected");
    std::memcpy(d.method_.data(), &method, sizeof(method));
    return d;
  }

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
  explicit operator bool() const { return kind_ != Kind::Empty; }

  // The object a bound method runs on, or null.
  const void* Target() const { return target_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::Empty: return true;
      case Kind::Function: return a.method_ == b.method_;
      case Kind::Callable: return a.token_ == b.token_;
      case Kind::Method:
        return a.target_ == b.target_ && *a.targetType_ == *b.targetType_ && a.method_ == b.method_;
    }
    return false;
  }

 private:
  enum class Kind : std::uint8_t { Empty, Function, Callable, Method };

  static std::uint64_t NextToken() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  std::function<R(Args...)> call_;
  Kind kind_ = Kind::Empty;
  const void* target_ = nullptr;
  const std::type_info* targetType_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::uint64_t token_ = 0;
};

// Shorthand for a bound method: MakeDelegate(this, &Foo::OnBar).
template <class T, class R, class... Args>
Delegate<R(Args...)> MakeDelegate(T* target, R (T::*method)(Args...)) {
  return Delegate<R(Args...)>::Bind(target, method);
}
template <class T, class R, class... Args>
Delegate<R(Args...)> MakeDelegate(const T* target, R (T::*method)(Args...) const) {
  return Delegate<R(Args...)>::Bind(target, method);
}

}  // namespace engine
