#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/coroutine.h"

namespace engine {

class Behaviour;
struct Time;

namespace detail {

struct RoutineState {
  using Kind = Coroutine::promise_type::Awaiter::Kind;

  RoutineRunner* runner;
  Behaviour* host;
  Coroutine::Handle handle;
  Kind wait = Kind::Frame;
  // Frame count, game time or pass count at the moment it suspended.
  int frame = 0;
  double due = 0.0;
  std::uint64_t pass = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

}  // namespace detail

// A started routine. Copies refer to the same routine; an empty handle is never running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  // Ends the routine: its frame (and its locals) is destroyed now, or, when it is running at this moment
  // (it stopped itself), as soon as it reaches its next wait.
  void Stop();

  bool operator==(const RoutineHandle& other) const {
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
  }

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

// The engine's routines (Engine::GetRoutines), each hosted by a behaviour that is active and enabled; they
// stop when the host is disabled, deactivated or destroyed. Routines resume in the order they were started.
// Main thread only.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait. The host must be active and enabled (or being created on an
  // active node while enabled); otherwise an error line and the routine never runs.
  RoutineHandle Start(Behaviour& host, Coroutine routine);
  void StopAll(Behaviour& host);
  std::size_t RunningCount() const;

  // The frame loop's entry points.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  friend struct Coroutine::promise_type::Awaiter;
  friend class RoutineHandle;

  void Suspend(detail::RoutineState& state, const Coroutine::promise_type::Awaiter& wait);
  bool Due(const detail::RoutineState& state);
  void Resume(detail::RoutineState& state);
  void Stop(detail::RoutineState& state);
  void Finish(detail::RoutineState& state);
  template <class Ready>
  void ResumeWhere(Ready&& ready);

  const Time& time_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::uint64_t fixedPasses_ = 0;
  std::uint64_t endOfFramePasses_ = 0;
  int resumeDepth_ = 0;
};

}  // namespace engine
