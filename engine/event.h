#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/delegate.h"

namespace engine {

// A multicast event. Raising with no subscribers is a no-op; handlers run in subscription order over a
// snapshot taken at the raise, so a handler added during a raise waits for the next one and a handler
// removed during it still runs. The same handler may be subscribed twice; removal takes the last one.
// The handler list is copy-on-write: raising never allocates.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Subscribe(Handler handler) {
    if (!handler) return;
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }

  // Returns whether a handler was removed.
  bool Unsubscribe(const Handler& handler) {
    if (!handlers_) return false;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return false;
    auto next = std::make_shared<List>(*handlers_);
    next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
    handlers_ = next->empty() ? nullptr : std::move(next);
    return true;
  }

  Event& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Unsubscribe(handler);
    return *this;
  }

  void Raise(const Args&... args) const {
    auto snapshot = handlers_;
    if (!snapshot) return;
    for (const auto& handler : *snapshot) handler(args...);
  }
  void operator()(const Args&... args) const { Raise(args...); }

  bool Empty() const { return !handlers_; }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Contains(const Handler& handler) const {
    return handlers_ && std::find(handlers_->begin(), handlers_->end(), handler) != handlers_->end();
  }
  void Clear() { handlers_.reset(); }
  // The handlers a raise now would call, in order: a callback made of this event's current handlers.
  std::vector<Handler> Handlers() const { return handlers_ ? *handlers_ : List{}; }

 private:
  using List = std::vector<Handler>;
  std::shared_ptr<const List> handlers_;
};

}  // namespace engine
