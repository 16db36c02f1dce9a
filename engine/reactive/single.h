#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "engine/reactive/observable.h"

namespace engine {

// An observable of one outcome, delivered at most once to one subscriber: a value then completion, an error
// then completion, or completion alone. A later subscription replaces the earlier one (which ends without
// a delivery). The outcome reaches the subscriber when it is set, or at Subscribe when it was set before.
// A subscriber that disposes during its value callback gets no completion. Synchronous, main thread only:
// a worker hands its outcome over through the main-thread queue.
template <class T>
class Single final : public Observable<T> {
 public:
  Single() : state_(std::make_shared<State>()) {}
  Single(const Single&) = delete;
  Single& operator=(const Single&) = delete;

  void SetResult(T value) {
    if (!Settle()) return;
    state_->value = std::move(value);
    Deliver();
  }
  void SetError(std::exception_ptr error) {
    if (!Settle()) return;
    state_->error = error ? std::move(error) : std::make_exception_ptr(std::runtime_error("unknown error"));
    Deliver();
  }
  void SetCompleted() {
    if (!Settle()) return;
    Deliver();
  }

  bool IsSettled() const { return state_->settled; }
  bool IsDelivered() const { return state_->delivered; }
  // The subscriber disposed its subscription before the outcome reached it: the producer may skip the work.
  bool IsDisposed() const { return state_->subscribed && state_->subscription.IsDisposed() && !state_->delivered; }

 protected:
  Subscription OnSubscribe(Observer<T> observer) override {
    const std::uint64_t id = ++state_->subscriptionId;
    Subscription subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock(); state && state->subscriptionId == id) state->observer = {};
    });
    // The replaced subscription ends; its dispose action sees that it is no longer the present one.
    Subscription replaced = std::exchange(state_->subscription, subscription);
    replaced.Dispose();
    state_->observer = std::move(observer);
    state_->subscribed = true;
    if (state_->delivered) {
      state_->observer = {};
      subscription.Dispose();
    } else {
      Deliver();
    }
    return subscription;
  }

 private:
  struct State {
    bool settled = false;
    bool delivered = false;
    bool subscribed = false;
    std::optional<T> value;
    std::exception_ptr error;
    Observer<T> observer;
    Subscription subscription;
    std::uint64_t subscriptionId = 0;
  };

  bool Settle() {
    if (state_->settled) {
      Log::Warning("[Single] The outcome was already set; this one is ignored");
      return false;
    }
    state_->settled = true;
    return true;
  }

  void Deliver() {
    State& s = *state_;
    if (!s.settled || s.delivered || !s.subscribed || s.subscription.IsDisposed()) return;
    s.delivered = true;
    // Run from locals: a callback may dispose its subscription or drop the single.
    const Observer<T> observer = std::exchange(s.observer, {});
    Subscription subscription = s.subscription;
    const std::shared_ptr<State> keep = state_;
    if (s.value) {
      observer.Next(*s.value);
    } else if (s.error) {
      observer.Error(s.error);
    }
    if (!subscription.IsDisposed()) observer.Completed();
    subscription.Dispose();
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
