#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/reactive/subscription.h"

namespace engine {

// The value of a source that only says "now".
struct Unit {
  bool operator==(const Unit&) const = default;
};

// Logs an error that reached a subscriber without an error handler, or escaped a callback.
void LogUnhandledError(const std::exception_ptr& error, const char* where);

// The three callbacks of one subscriber; any may be empty. An error without an error handler is logged.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onCompleted;

  void Next(const T& value) const {
    if (onNext) onNext(value);
  }
  void Error(const std::exception_ptr& error) const {
    if (onError) {
      onError(error);
    } else {
      LogUnhandledError(error, "an observable without an error handler");
    }
  }
  void Completed() const {
    if (onCompleted) onCompleted();
  }
};

// A source of values of T that subscribers observe. Implementations decide when and how often they
// deliver; every one in the engine delivers on the main thread.
template <class T>
class Observable {
 public:
  virtual ~Observable() = default;

  Subscription Subscribe(Observer<T> observer) { return OnSubscribe(std::move(observer)); }
  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) {
    return OnSubscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
  }

 protected:
  virtual Subscription OnSubscribe(Observer<T> observer) = 0;
};

}  // namespace engine
