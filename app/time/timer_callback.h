#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/delegate.h"
#include "engine/event.h"

namespace app {

// What a one-shot timer calls: one handler, or the handlers an event had when the timer was set, called in
// order. Two callbacks are the same timer when they hold equal handlers in the same order; a bound method
// is equal to the same method bound to the same object (engine::Delegate).
class TimerCallback {
 public:
  using Handler = engine::Delegate<void()>;

  // The empty callback: a timer of its own that calls nothing.
  TimerCallback() = default;
  TimerCallback(std::nullptr_t) {}
  TimerCallback(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  explicit TimerCallback(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {}
  // The event's current handlers.
  static TimerCallback Of(const engine::Event<>& event) { return TimerCallback(event.Handlers()); }

  // Calls the handlers in order; one that throws stops the rest.
  void operator()() const {
    for (const Handler& handler : handlers_) handler();
  }
  explicit operator bool() const { return !handlers_.empty(); }
  const std::vector<Handler>& Handlers() const { return handlers_; }

  friend bool operator==(const TimerCallback&, const TimerCallback&) = default;

 private:
  std::vector<Handler> handlers_;
};

}  // namespace app
