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

  // On each run the wrapper calls `evtRemove` with itself, forgets itself, then runs `action`.
  template <class... Args>
  static Wrapper<Args...> Action(std::type_identity_t<Remover<Args...>> evtRemove,
                                 std::type_identity_t<std::function<void(Args...)>> action) {
    struct State {
      Remover<Args...> evtRemove;
      std::optional<Wrapper<Args...>> self;
      std::function<void(Args...)> action;
    };
    // Copies of the wrapper own the state. The one copy the state keeps of the wrapper, to hand to evtRemove,
    // holds it weakly, so that a wrapper that never runs does not keep itself alive.
    class Call {
     public:
      explicit Call(const std::shared_ptr<State>& state) : strong_(state), weak_(state) {}
      Call(const Call& other) : strong_(MakingWeakCopy() ? nullptr : other.strong_), weak_(other.weak_) {}
      Call& operator=(const Call&) = delete;

      void operator()(Args... args) const {
        std::shared_ptr<State> state = strong_ ? strong_ : weak_.lock();
        if (!state) return;
        std::optional<Wrapper<Args...>> self = std::move(state->self);
        state->self.reset();
        state->evtRemove(self ? &*self : nullptr);
        state->action(args...);
      }

      static bool& MakingWeakCopy() {
        thread_local bool weak = false;
        return weak;
      }

     private:
      std::shared_ptr<State> strong_;
      std::weak_ptr<State> weak_;
    };

    auto state = std::make_shared<State>(State{std::move(evtRemove), std::nullopt, std::move(action)});
    Wrapper<Args...> wrapper{Call(state)};
    Call::MakingWeakCopy() = true;
    state->self.emplace(wrapper);
    Call::MakingWeakCopy() = false;
    return wrapper;
  }
};

}  // namespace core
