/*
 * Drives coroutines through the phases of the frame loop. Start takes over the coroutine's frame,
 * links it to a shared state record and runs it to its first wait; each wait comes back through
 * Suspend, which notes what is awaited and when it began. The three Resume passes later pick the
 * states whose wait is over and continue them. Finish is the common end for routines that return,
 * throw or are stopped, while the list entries themselves are dropped only after the outermost
 * pass.
 */
#include "engine/routines/routine_runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/type_name.h"

namespace engine {
namespace {

// Game time is a sum of float deltas: a wait that ends within a microsecond of now has ended.
void LogRoutineException(const Behaviour& host, const char* what) {
  std::string line = "[";
  line += TypeNameOf(host);
  line += "] Exception in a routine: ";
  line += what;
  Log::Error(line, &host);
}

void LogException(const Behaviour& host, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogRoutineException(host, e.what());
  } catch (...) {
    LogRoutineException(host, "unknown exception");
  }
}

}  // namespace

// Relies on Start having set the promise's state before the first resume; the wait is stored
// there, and control then returns to Resume.
void Coroutine::promise_type::Awaiter::await_suspend(Coroutine::Handle handle) {
  detail::RoutineState* state = handle.promise().state;
  state->runner->Suspend(*state, *this);
}

// A routine that has stopped itself but has not reached its next wait already counts as not
// running.
bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished && !state->stopped;
}

// Does nothing once the runner has dropped the state, so a handle may outlive its routine.
void RoutineHandle::Stop() {
  if (auto state = state_.lock()) state->runner->Stop(*state);
}

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() {
  // Hosts are gone by now (the world goes first); only the frames are left to free.
  for (auto& state : routines_) {
    if (state->finished) continue;
    // Marked before the frame is destroyed, so a local's destructor that stops this routine finds
    // it finished. Finish is not used here because it touches the host.
    state->finished = true;
    if (auto handle = std::exchange(state->handle, {})) handle.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Behaviour& host, Coroutine routine) {
  // Active and enabled, or being created (OnCreate) on an active node while enabled.
  const bool canHost = host.IsAlive() && host.IsAttached() && host.IsCreated() && host.IsEnabled() &&
                       host.GetNode().ActiveInHierarchy();
  if (!canHost) {
    std::string line = "[";
    line += TypeNameOf(host);
    line += "] Can't start a routine on a behaviour that is inactive, disabled or destroyed";
    Log::Error(line, &host);
    return {};
  }
  // From here the state owns the frame. On the refusal above, the parameter still owns it and
  // destroys it unrun.
  Coroutine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_shared<detail::RoutineState>();
  state->runner = this;
  state->host = &host;
  state->handle = handle;
  handle.promise().state = state.get();
  routines_.push_back(state);
  // Counted before the first resume, since a routine that ends without waiting is finished, and
  // counted down, inside Resume.
  ++host.routineCount_;
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineRunner::Suspend(detail::RoutineState& state, const Coroutine::promise_type::Awaiter& wait) {
  using Kind = detail::RoutineState::Kind;
  state.wait = wait.kind;
  state.frame = time_.frameCount;
  state.due = time_.timeAsDouble + std::max(0.f, wait.seconds);
  // Storing the current pass number makes a wait begun during a pass miss that pass: suspended in
  // end-of-frame pass 7 it stores 7, and 7 < 7 fails until pass 8.
  state.pass = wait.kind == Kind::EndOfFrame ? endOfFramePasses_ : fixedPasses_;
  state.predicate = wait.kind == Kind::Until ? wait.predicate : nullptr;
  if (wait.kind == Kind::Until && !state.predicate) {
    LogRoutineException(*state.host, "Until needs a predicate");
    // Only flagged, because the coroutine is still inside its resume call; Resume finishes it when
    // that call returns.
    state.stopped = true;
  }
}

void RoutineRunner::Resume(detail::RoutineState& state) {
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.handle.done() || state.stopped) Finish(state);
}

void RoutineRunner::Stop(detail::RoutineState& state) {
  if (state.finished) return;
  state.stopped = true;
  // A routine that stops itself ends at its next wait; its frame is still executing.
  if (!state.running) Finish(state);
}

void RoutineRunner::Finish(detail::RoutineState& state) {
  if (state.finished) return;
  // Set first, so that anything triggered by the logging or the frame's destruction can't finish
  // the routine twice.
  state.finished = true;
  state.predicate = nullptr;
  Coroutine::Handle handle = std::exchange(state.handle, {});
  if (handle.done() && handle.promise().exception) LogException(*state.host, handle.promise().exception);
  --state.host->routineCount_;
  // Last: the frame's locals may start or stop other routines as they are destroyed.
  handle.destroy();
}

void RoutineRunner::StopAll(Behaviour& host) {
  if (host.routineCount_ == 0) return;
  // Indexed, with a copied pointer, because destroying a frame may start routines and reallocate
  // the list. The size is read afresh, so routines added to this host meanwhile are stopped too.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const std::shared_ptr<detail::RoutineState> state = routines_[i];
    if (state->host == &host && !state->finished) Stop(*state);
  }
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
    return !s->finished && !s->stopped;
  }));
}

// Passes can nest when a routine's code triggers another one. Erasing only at depth zero keeps the
// outer loop's indices and its state reference valid.
template <class Ready>
void RoutineRunner::ResumeWhere(Ready&& ready) {
  ++resumeDepth_;
  // Routines started meanwhile wait for the next pass.
  const std::size_t end = routines_.size();
  for (std::size_t i = 0; i < end; ++i) {
    detail::RoutineState& state = *routines_[i];
    if (state.finished || state.stopped || state.running) continue;
    // A host waiting for its end-of-frame destroy reads as absent: its routines stop with its OnDisable.
    if (!state.host->IsAlive()) continue;
    if (ready(state)) Resume(state);
  }
  if (--resumeDepth_ == 0)
    std::erase_if(routines_, [](const std::shared_ptr<detail::RoutineState>& s) { return s->finished; });
}

void RoutineRunner::ResumeFixedStep() {
  const std::uint64_t pass = ++fixedPasses_;
  ResumeWhere([pass](const detail::RoutineState& s) {
    return s.wait == detail::RoutineState::Kind::FixedStep && s.pass < pass;
  });
}

void RoutineRunner::ResumeFrame() {
  using Kind = detail::RoutineState::Kind;
  ResumeWhere([this](detail::RoutineState& s) {
    // Applies to every wait handled here, so even Seconds{0} suspended in frame 10 resumes in
    // frame 11 at the earliest.
    if (time_.frameCount <= s.frame) return false;
    switch (s.wait) {
      case Kind::Frame: return true;
      case Kind::Seconds: return time_.timeAsDouble + kDueSlack >= s.due;
      case Kind::Until:
        try {
          return s.predicate();
        } catch (const std::exception& e) {
          LogRoutineException(*s.host, e.what());
        } catch (...) {
          LogRoutineException(*s.host, "unknown exception");
        }
        // A predicate that throws ends its routine after the error line, instead of being asked
        // again every frame.
        Stop(s);
        return false;
      default: return false;
    }
  });
}

void RoutineRunner::ResumeEndOfFrame() {
  const std::uint64_t pass = ++endOfFramePasses_;
  ResumeWhere([pass](const detail::RoutineState& s) {
    return s.wait == detail::RoutineState::Kind::EndOfFrame && s.pass < pass;
  });
}

}  // namespace engine
