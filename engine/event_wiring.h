#pragma once

#include <utility>

#include "engine/object.h"

namespace engine {

// Subscribes each handler it is given, or unsubscribes it: one list of handlers in a `Listen(bool)` then
// serves both ways, and a handler cannot be added on one side and forgotten on the other.
class EventWiring {
 public:
  explicit EventWiring(bool subscribe) : subscribe_(subscribe) {}

  template <class EventT, class Handler>
  void operator()(EventT& event, Handler&& handler) const {
    if (subscribe_)
      event.Subscribe(std::forward<Handler>(handler));
    else
      event.Unsubscribe(handler);
  }

  // The event `member` of a component that may be gone: a destroyed or unassigned one is skipped.
  template <class Component, class Member, class Handler>
  void operator()(const Ref<Component>& component, Member member, Handler&& handler) const {
    if (Component* c = component.Get()) (*this)(c->*member, std::forward<Handler>(handler));
  }

 private:
  bool subscribe_;
};

}  // namespace engine
