#include "engine/reactive/subscription.h"

namespace engine {

Subscription::Subscription(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
  state_->onDispose = std::move(onDispose);
}

void Subscription::Dispose() {
  if (!state_ || state_->disposed) return;
  state_->disposed = true;
  // Moved out first: the action may drop the last reference to what holds this handle.
  auto action = std::move(state_->onDispose);
  state_->onDispose = nullptr;
  if (action) action();
}

}  // namespace engine
