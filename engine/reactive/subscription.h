#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// The handle of one subscription to an observable. Copies refer to the same subscription. Dropping the
// handle leaves the subscription running (a one-shot source ends by itself); Dispose ends it: no callback
// runs for it afterwards, also when the source is delivering at that moment. An empty handle reads as
// disposed.
class Subscription {
 public:
  Subscription() = default;
  // `onDispose` runs once, at the first Dispose.
  explicit Subscription(std::function<void()> onDispose);

  void Dispose();
  bool IsDisposed() const { return !state_ || state_->disposed; }

 private:
  struct State {
    bool disposed = false;
    std::function<void()> onDispose;
  };
  std::shared_ptr<State> state_;
};

// Owns a subscription and disposes it when destroyed or given another one; for members of objects whose
// subscriptions must end with them.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription subscription) : subscription_(std::move(subscription)) {}
  ScopedSubscription(ScopedSubscription&& other) noexcept : subscription_(std::exchange(other.subscription_, {})) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      subscription_.Dispose();
      subscription_ = std::exchange(other.subscription_, {});
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { subscription_.Dispose(); }

  void Dispose() { subscription_.Dispose(); }
  bool IsDisposed() const { return subscription_.IsDisposed(); }

 private:
  Subscription subscription_;
};

}  // namespace engine
