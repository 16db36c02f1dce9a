#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/delegate.h"

namespace core {

// Wraps a handler so that it unsubscribes itself the first time it runs.
class Once {
 public:
  Once() = delete;

  template <class... Args>
  using Wrapper = engine::Delegate<void(Args...)>;
  // Removes the wrapper it is given from wherever it was subscribed; it is given null once the wrapper has
  // run before (so a wrapper that was not really removed runs again, passing null).
  template <class... Args>
  using Remover = std::function<void(const Wrapper<Args...>*)>;

  // On each run the wrapper calls `evtRemove` with itself, forgets itself, then runs `action`. It refers to
  // itself until its first run.
  template <class... Args>
  static Wrapper<Args...> Action(std::type_identity_t<Remover<Args...>> evtRemove,
                                 std::type_identity_t<std::function<void(Args...)>> action) {
    struct State {
      Remover<Args...> evtRemove;
      std::optional<Wrapper<Args...>> self;
      std::function<void(Args...)> action;
    };
    auto state = std::make_shared<State>(State{std::move(evtRemove), std::nullopt, std::move(action)});
    Wrapper<Args...> wrapper([state](Args... args) {
      std::optional<Wrapper<Args...>> self = std::move(state->self);
      state->self.reset();
      state->evtRemove(self ? &*self : nullptr);
      state->action(args...);
    });
    state->self = wrapper;
    return wrapper;
  }
};

}  // namespace core
