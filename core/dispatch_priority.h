#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/delegate.h"

namespace core {

// The priority a handler gets when none is given.
struct DispatchPriorityAttribute {
  static constexpr int DefaultPriority = 0;
};

// An event whose handlers may carry a dispatch priority, given when they subscribe. Raise() runs them in
// subscription order; PriorityDispatch runs them by ascending priority, ties in subscription order. The
// orders are kept as copy-on-write snapshots, so dispatching never allocates and handlers may subscribe or
// unsubscribe while it runs (the change applies from the next dispatch).
template <class Signature>
class PriorityEvent;

template <class R, class... Args>
class PriorityEvent<R(Args...)> {
 public:
  using Handler = engine::Delegate<R(Args...)>;

  PriorityEvent() = default;
  PriorityEvent(const PriorityEvent&) = delete;
  PriorityEvent& operator=(const PriorityEvent&) = delete;

  void Subscribe(Handler handler, int priority = DispatchPriorityAttribute::DefaultPriority) {
    if (!handler) return;
    auto next = std::make_shared<std::vector<Entry>>(entries_ ? *entries_ : std::vector<Entry>{});
    next->push_back({std::move(handler), priority});
    Publish(std::move(next));
  }

  // Removes the last subscription of `handler`; returns whether there was one.
  bool Unsubscribe(const Handler& handler) {
    if (!entries_) return false;
    auto it = std::find_if(entries_->rbegin(), entries_->rend(), [&](const Entry& e) { return e.handler == handler; });
    if (it == entries_->rend()) return false;
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    next->erase(next->begin() + (std::distance(it, entries_->rend()) - 1));
    Publish(next->empty() ? nullptr : std::move(next));
    return true;
  }

  PriorityEvent& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  PriorityEvent& operator-=(const Handler& handler) {
    Unsubscribe(handler);
    return *this;
  }

  // Every handler in subscription order.
  void Raise(const Args&... args) const {
    auto snapshot = entries_;
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.handler(args...);
  }

  bool Empty() const { return !entries_; }
  std::size_t Count() const { return entries_ ? entries_->size() : 0; }

 private:
  friend class DispatchPriorityExtensions;

  struct Entry {
    Handler handler;
    int priority;
  };

  void Publish(std::shared_ptr<std::vector<Entry>> entries) {
    if (!entries) {
      entries_.reset();
      ordered_.reset();
      return;
    }
    auto ordered = std::make_shared<std::vector<Entry>>(*entries);
    std::stable_sort(ordered->begin(), ordered->end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    entries_ = std::move(entries);
    ordered_ = std::move(ordered);
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  std::shared_ptr<const std::vector<Entry>> ordered_;
};

class DispatchPriorityExtensions {
 public:
  DispatchPriorityExtensions() = delete;

  // Every handler once, by ascending priority (ties in subscription order).
  template <class... Params, class... Args>
  static void PriorityDispatch(const PriorityEvent<void(Params...)>& evt, Args&&... args) {
    auto ordered = evt.ordered_;
    if (!ordered) return;
    for (const auto& entry : *ordered) entry.handler(args...);
  }

  // Handlers in dispatch order until one returns true; whether one did.
  template <class... Params, class... Args>
  static bool PriorityDispatch(const PriorityEvent<bool(Params...)>& evt, Args&&... args) {
    auto ordered = evt.ordered_;
    if (!ordered) return false;
    for (const auto& entry : *ordered)
      if (entry.handler(args...)) return true;
    return false;
  }
};

}  // namespace core
