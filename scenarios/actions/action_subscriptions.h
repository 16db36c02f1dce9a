#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios {

// What a waiting action listens to: event handlers and tap listeners, each kept with its own way back, so
// that one Release lets go of all of them, whatever happened to the quest or object meanwhile (a listener
// comes off exactly the object it was put on). Handlers run only while they are held.
class ActionSubscriptions {
 public:
  ActionSubscriptions() = default;
  ActionSubscriptions(const ActionSubscriptions&) = delete;
  ActionSubscriptions& operator=(const ActionSubscriptions&) = delete;

  // An event of a service the action holds (the service outlives the subscription).
  template <class Owner, class... Args, class H>
  void Listen(std::shared_ptr<Owner> owner, engine::Event<Args...>& event, H&& handler) {
    typename engine::Event<Args...>::Handler h(std::forward<H>(handler));
    event.Subscribe(h);
    releases_.push_back([owner = std::move(owner), &event, h] { event.Unsubscribe(h); });
  }
  // An event of an engine object that may be destroyed first; a destroyed one is skipped.
  template <class C, class... Args, class H>
  void Listen(const engine::Ref<C>& owner, engine::Event<Args...>& event, H&& handler) {
    typename engine::Event<Args...>::Handler h(std::forward<H>(handler));
    event.Subscribe(h);
    releases_.push_back([owner, &event, h] {
      if (owner.Get()) event.Unsubscribe(h);
    });
  }
  // A tap listener on one object; its removal names the same object.
  void ListenTap(const std::shared_ptr<world::IInteractiveObjectsManager>& objects, world::InteractiveObjectID id,
                 world::IInteractiveObjectsManager::ClickHandler handler) {
    if (!objects) return;
    objects->SubscribeClickListener(id, handler);
    releases_.push_back([objects, id, handler] { objects->UnsubscribeClickListener(id, handler); });
  }
  // Drops everything held, in reverse order of taking.
  void Release() {
    auto releases = std::exchange(releases_, {});
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) (*it)();
  }
  bool Empty() const { return releases_.empty(); }

 private:
  std::vector<std::function<void()>> releases_;
};

}  // namespace scenarios
