#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/errors.h"

namespace core {

class IEnumerator;
class IRoutine;
class Enumerator;

// Work with a "done" flag that a routine can wait for (a scene load, a download).
class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  virtual bool IsDone() const = 0;
};

// Yielded to leave the current sequence, storing a value as the routine's exit value.
class Break {
 public:
  static Break With(std::any value = {}) { return Break(std::move(value)); }
  const std::any& Value() const { return _value; }

 private:
  explicit Break(std::any value) : _value(std::move(value)) {}
  std::any _value;
};

// Yielded to start or stop a child routine that runs beside the yielding one.
class Parallel {
 public:
  // Wraps the sequence in a new routine, not yet stepped.
  static Parallel Start(std::shared_ptr<IEnumerator> sequence);
  static Parallel Start(Enumerator sequence);
  static Parallel Start(std::shared_ptr<IRoutine> routine);
  static Parallel Stop(std::shared_ptr<IRoutine> routine);

  const std::shared_ptr<IRoutine>& Routine() const { return _routine; }
  bool IsStart() const { return _start; }

 private:
  Parallel(std::shared_ptr<IRoutine> routine, bool start) : _routine(std::move(routine)), _start(start) {}
  std::shared_ptr<IRoutine> _routine;
  bool _start;
};

// What one step of a sequence produced: nothing (wait for the next tick), a nested sequence to run first,
// a Break, a Parallel, an asynchronous operation to wait for, or any other value (ignored by routines).
using YieldValue =
    std::variant<std::monostate, std::shared_ptr<IEnumerator>, Break, Parallel, std::shared_ptr<IAsyncOperation>, std::any>;

// What Current() of a sequence that yields nothing of its own returns.
const YieldValue& NoYieldValue();

// A resumable step sequence: MoveNext performs the next step and says whether there was one; Current is
// what that step produced.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const YieldValue& Current() const = 0;
  virtual void Reset() = 0;
  // The type name of the sequence.
  virtual std::string ToString() const;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
}  // namespace detail

// A step sequence written as a coroutine:
//   core::Enumerator Blink() { co_yield nullptr; co_yield core::Wait::Seconds(1); co_yield Break::With(5); }
// Each co_yield is one step. Parameters should be taken by value (a reference would outlive its object).
class Enumerator final : public IEnumerator {
 public:
  struct promise_type {
    YieldValue current;
    std::exception_ptr error;

    Enumerator get_return_object() { return Enumerator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class U>
    std::suspend_always yield_value(U&& value) {
      current = ToYieldValue(std::forward<U>(value));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Enumerator(Enumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Enumerator& operator=(Enumerator&& other) noexcept;
  ~Enumerator() override;

  bool MoveNext() override;
  const YieldValue& Current() const override;
  void Reset() override { throw NotSupportedError(); }

  template <class U>
  static YieldValue ToYieldValue(U&& value) {
    using V = std::remove_cvref_t<U>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
      return std::monostate{};
    } else if constexpr (std::is_same_v<V, YieldValue> || std::is_same_v<V, Break> || std::is_same_v<V, Parallel> ||
                         std::is_same_v<V, std::monostate>) {
      return YieldValue(std::forward<U>(value));
    } else if constexpr (std::is_same_v<V, Enumerator>) {
      return std::shared_ptr<IEnumerator>(std::make_shared<Enumerator>(std::move(value)));
    } else if constexpr (detail::IsSharedPtr<V>::value) {
      using T = typename detail::IsSharedPtr<V>::Element;
      if constexpr (std::is_base_of_v<IEnumerator, T>) {
        if (!value) return std::monostate{};
        return std::shared_ptr<IEnumerator>(value);
      } else if constexpr (std::is_base_of_v<IAsyncOperation, T>) {
        if (!value) return std::monostate{};
        return std::shared_ptr<IAsyncOperation>(value);
      } else {
        return std::any(std::forward<U>(value));
      }
    } else {
      return std::any(std::forward<U>(value));
    }
  }

 private:
  explicit Enumerator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace core
