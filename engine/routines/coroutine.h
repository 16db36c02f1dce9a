#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineRunner;

namespace detail {
struct RoutineState;
}  // namespace detail

// What a suspended routine waits for.
struct NextFrame {};
// Seconds of game time (scaled); at least until the next frame, also for 0.
struct Seconds {
  float seconds;
};
// The end-of-frame phase of this frame (after layout), or of the next one when this frame's has begun.
struct EndOfFrame {};
// The end of the next fixed step (after its FixedUpdate calls).
struct NextFixedStep {};
// Checked once per frame from the next frame on, until it answers true.
struct Until {
  std::function<bool()> predicate;
};

// The return type of a routine, a C++ coroutine that a behaviour runs (Behaviour::StartRoutine):
//
//   Coroutine Blinker::Blink() {
//     while (true) {
//       co_await Seconds{0.5f};
//       Toggle();
//     }
//   }
//
// Only the waits above can be awaited. A routine runs at once up to its first wait; the engine resumes it
// in the frame phase its wait names (frames and seconds in the animation phase, before tweens). A member
// function is the usual routine; a lambda coroutine must not capture, since its captures die with the
// lambda object. Move-only; one that is never started is destroyed without running.
class Coroutine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct Awaiter;
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(Seconds wait);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(NextFixedStep);
    Awaiter await_transform(Until wait);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class RoutineRunner;
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }

  Handle handle_;
};

// The one awaiter of every wait: it records the wait in the routine's state and suspends.
struct Coroutine::promise_type::Awaiter {
  enum class Kind : unsigned char { Frame, Seconds, EndOfFrame, FixedStep, Until };
  Kind kind = Kind::Frame;
  float seconds = 0.f;
  std::function<bool()> predicate;

  static Awaiter Make(Kind kind, float seconds = 0.f, std::function<bool()> predicate = {}) {
    Awaiter awaiter;
    awaiter.kind = kind;
    awaiter.seconds = seconds;
    awaiter.predicate = std::move(predicate);
    return awaiter;
  }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle);
  void await_resume() const noexcept {}
};

inline Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(NextFrame) {
  return Awaiter::Make(Awaiter::Kind::Frame);
}
inline Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(Seconds wait) {
  return Awaiter::Make(Awaiter::Kind::Seconds, wait.seconds);
}
inline Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(EndOfFrame) {
  return Awaiter::Make(Awaiter::Kind::EndOfFrame);
}
inline Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(NextFixedStep) {
  return Awaiter::Make(Awaiter::Kind::FixedStep);
}
inline Coroutine::promise_type::Awaiter Coroutine::promise_type::await_transform(Until wait) {
  return Awaiter::Make(Awaiter::Kind::Until, 0.f, std::move(wait.predicate));
}

}  // namespace engine
