#pragma once

#include "engine/event.h"

namespace core {

// Passes a frequent event on at most once per ThrottleDelay seconds of accumulated time; events in between
// are dropped, not delayed. The owner calls Update with each frame's duration.
class EventThrottlerBase {
 public:
  explicit EventThrottlerBase(float throttleDelay) : throttleDelay_(throttleDelay) {}
  virtual ~EventThrottlerBase() = default;

  void Update(float time) { elapsedTime_ += time; }

  float ElapsedTime() const { return elapsedTime_; }
  float ThrottleDelay() const { return throttleDelay_; }

 protected:
  bool CanDispatch() const { return elapsedTime_ >= throttleDelay_; }
  // Passing an event on resets the accumulated time, whether or not anyone listens.
  template <class E, class... Args>
  void PassOn(const E& dispatched, const Args&... args) {
    if (!CanDispatch()) return;
    dispatched.Raise(args...);
    elapsedTime_ = 0;
  }

 private:
  float elapsedTime_ = 0;
  float throttleDelay_;
};

template <class... T>
class EventThrottler;

template <>
class EventThrottler<> : public EventThrottlerBase {
 public:
  using EventThrottlerBase::EventThrottlerBase;
  void HandleEvent() { PassOn(Dispatched); }
  engine::Event<> Dispatched;
};

template <class T>
class EventThrottler<T> : public EventThrottlerBase {
 public:
  using EventThrottlerBase::EventThrottlerBase;
  void HandleEvent(const T& payload) { PassOn(Dispatched, payload); }
  engine::Event<T> Dispatched;
};

template <class T1, class T2>
class EventThrottler<T1, T2> : public EventThrottlerBase {
 public:
  using EventThrottlerBase::EventThrottlerBase;
  void HandleEvent(const T1& payload1, const T2& payload2) { PassOn(Dispatched, payload1, payload2); }
  engine::Event<T1, T2> Dispatched;
};

}  // namespace core
