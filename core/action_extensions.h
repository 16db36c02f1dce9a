#pragma once

#include <functional>
#include <utility>

#include "core/errors.h"
#include "engine/delegate.h"
#include "engine/event.h"

namespace core {

// Null-safe raising and composing of handlers.
class ActionExtensions {
 public:
  ActionExtensions() = delete;

  // Raises the event (or calls the handler) with the arguments when it has a handler; nothing otherwise.
  template <class... Params, class... Args>
  static void Dispatch(const engine::Event<Params...>& evt, Args&&... args) {
    evt.Raise(std::forward<Args>(args)...);
  }
  template <class... Params, class... Args>
  static void Dispatch(const engine::Delegate<void(Params...)>& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }
  template <class... Params, class... Args>
  static void Dispatch(const std::function<void(Params...)>& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }

  // A handler that runs `action`, then `actionToComposeWith`; both must be set (ArgumentNullError).
  template <class... Params>
  static std::function<void(Params...)> CombineWith(std::function<void(Params...)> action,
                                                    std::function<void(Params...)> actionToComposeWith) {
    if (!action) throw ArgumentNullError("action");
    if (!actionToComposeWith) throw ArgumentNullError("actionToComposeWith");
    return [action = std::move(action), next = std::move(actionToComposeWith)](Params... args) {
      action(args...);
      next(args...);
    };
  }
};

}  // namespace core
