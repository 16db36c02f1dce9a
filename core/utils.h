#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "core/action_extensions.h"

namespace core {

class Utils {
 public:
  Utils() = delete;

  template <class T>
  static void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }

  using FailureHandler = std::function<void(std::exception_ptr)>;

  // Runs `action`; true when it completes. Any failure is caught, handed to `onFail` (when set) and reported
  // as false; a failure inside `onFail` itself is passed on.
  template <class F>
  static bool Try(F&& action, const FailureHandler& onFail = nullptr) {
    std::exception_ptr failure;
    try {
      std::forward<F>(action)();
      return true;
    } catch (...) {
      failure = std::current_exception();
    }
    ActionExtensions::Dispatch(onFail, failure);
    return false;
  }

  // The function's result, or the default value when it fails (the failure goes to `onFail` as for Try).
  template <class F, class T = std::invoke_result_t<F&>>
  static T TryFunc(F&& function, const FailureHandler& onFail = nullptr) {
    std::exception_ptr failure;
    try {
      return std::forward<F>(function)();
    } catch (...) {
      failure = std::current_exception();
    }
    ActionExtensions::Dispatch(onFail, failure);
    return T{};
  }
};

}  // namespace core
