/*
 * Runs the frame loop and owns what it drives. Run paces frames by the clock and passes each
 * measured delta to Step, which advances the time values, applies scene loads, input and notices,
 * and then takes the world, routines, timers and tweens through the phases in a fixed order.
 * RunHooks follows each phase's own work. Hooks removed meanwhile stay in the list as empty
 * entries until the frame's end, and destruction takes the world down before the services its
 * hooks may use.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <stdexcept>

#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "engine/routines/routine_runner.h"
#include "engine/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "engine/world.h"

namespace engine {
namespace {

// Each engine saves the former value in previous_ and restores it when destroyed, so nested
// engines must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

// Absorbs rounding when deltas are sums of float steps: a frame that reaches a fixed step to within a
// microsecond runs it.
constexpr double kFixedStepSlack = 1e-6;

}  // namespace

const char* ToString(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::Start: return "Start";
    case FramePhase::FixedUpdate: return "FixedUpdate";
    case FramePhase::Update: return "Update";
    case FramePhase::DelayedCalls: return "DelayedCalls";
    case FramePhase::Animation: return "Animation";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Layout: return "Layout";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::Destroy: return "Destroy";
  }
  return "?";
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      startTime_(clock_->Now()),
      random_(std::random_device{}()),
      routines_(std::make_unique<RoutineRunner>(time_)),
      tweens_(std::make_unique<TweenManager>(random_)),
      scheduler_(std::make_shared<FrameScheduler>(time_, &application_)),
      previous_(g_current) {
  // Set before the world and the loader are made, so that code run by their construction can
  // already reach this engine.
  g_current = this;
  Log::ClaimMainThread();
  world_ = std::make_unique<World>(*this);
  sceneLoader_ = std::make_unique<SceneLoader>(*world_);
}

Engine::~Engine() {
  // The world's destroy hooks may still ask the loader for scenes; it goes after the world. They may also
  // reach the world itself through World::Current(), so the pointer stays set while it is deleted
  // (unique_ptr::reset clears it first).
  delete world_.get();
  // The world is already deleted; this only drops the pointer so that unique_ptr does not delete
  // it again.
  world_.release();
  sceneLoader_.reset();
  while (!modules_.empty()) {
    // Moved out first, so that a module's destructor never sees itself half removed from the list.
    auto module = std::move(modules_.back().second);
    modules_.pop_back();
    module.reset();
  }
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("No engine exists");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::SetTimeScale(float scale) {
  // The negated comparison also catches NaN, for which every ordered comparison is false.
  if (!(scale >= 0.f) || !std::isfinite(scale)) {
    Log::Error("[Engine] Time scale must be a finite value >= 0, got " + std::to_string(scale));
    return;
  }
  nextTimeScale_ = scale;
  time_.timeScale = scale;
}

void Engine::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds)) {
    Log::Error("[Engine] The fixed step must be a finite value > 0, got " + std::to_string(seconds));
    return;
  }
  time_.fixedDeltaTime = seconds;
}

void Engine::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds)) {
    Log::Error("[Engine] The maximum frame delta must be a finite value > 0, got " + std::to_string(seconds));
    return;
  }
  time_.maximumDeltaTime = seconds;
}

double Engine::RealtimeSinceStartup() const { return clock_->Now() - startTime_; }

void Engine::Step(float unscaledDelta) {
  if (!(unscaledDelta >= 0.f) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.f;
  World& world = *world_;

  time_.timeScale = nextTimeScale_;
  time_.unscaledDeltaTime = unscaledDelta;
  // The running sums are kept in double and narrowed afterwards; adding small deltas to a large
  // float would lose precision.
  time_.unscaledTimeAsDouble += unscaledDelta;
  time_.unscaledTime = static_cast<float>(time_.unscaledTimeAsDouble);
  // The cap applies after scaling and to game time only: with a maximum of 0.25, a 0.5 s frame at
  // scale 1 adds 0.25 to game time but 0.5 to unscaled time.
  time_.deltaTime = std::min(unscaledDelta * time_.timeScale, time_.maximumDeltaTime);
  time_.timeAsDouble += time_.deltaTime;
  time_.time = static_cast<float>(time_.timeAsDouble);
  ++time_.frameCount;

  // The frame boundary: scene loads requested since the last one take effect before any phase runs.
  sceneLoader_->RunFrameBoundary();
  input_.BeginFrame();
  mainThread_.Drain();
  Log::DeliverQueued();
  application_.TakeNotices(notices_);
  for (const auto& notice : notices_) world.DeliverNotice(notice);
  RunHooks(FramePhase::Input);

  world.RunStart();
  RunHooks(FramePhase::Start);

  // The remainder carries over between frames. With a fixed step of 0.02, a 0.05 frame runs two
  // steps and leaves 0.01; the next 0.05 frame makes 0.06 and runs three.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + kFixedStepSlack >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTimeAsDouble += time_.fixedDeltaTime;
    time_.fixedTime = static_cast<float>(time_.fixedTimeAsDouble);
    // Code in a fixed step reads the step length as deltaTime; the frame's own delta is put back
    // after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedTimeStep = true;
    world.RunFixedUpdate();
    routines_->ResumeFixedStep();
    RunHooks(FramePhase::FixedUpdate);
  }
  // The slack can let a step run slightly early and leave a tiny negative remainder, such as
  // 0.0199995 - 0.02; it is dropped here.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  time_.deltaTime = frameDelta;
  time_.inFixedTimeStep = false;

  world.RunUpdate();
  RunHooks(FramePhase::Update);
  world.RunDelayedCalls(time_.timeAsDouble);
  scheduler_->RunTimers();
  RunHooks(FramePhase::DelayedCalls);
  routines_->ResumeFrame();
  tweens_->Update(time_.deltaTime);
  RunHooks(FramePhase::Animation);
  world.RunLateUpdate();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Layout);
  routines_->ResumeEndOfFrame();
  scheduler_->RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  world.RunPendingDestroys();
  RunHooks(FramePhase::Destroy);
  world.EndFrame();
  // Erasing waits until no phase of this frame is walking the list, since it shifts the indices
  // RunHooks relies on.
  CompactHooks();
  world.RunRequestedRestart();
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

int Engine::Run(int maxFrames) {
  int frames = 0;
  // Starting one interval back gives the first frame a delta of about one interval instead of
  // zero.
  double previous = clock_->Now() - application_.FrameInterval();
  double deadline = clock_->Now();
  while ((maxFrames < 0 || frames < maxFrames) && !application_.HasQuit()) {
    const double now = clock_->Now();
    Step(static_cast<float>(now - previous));
    previous = now;
    ++frames;
    // Pace from the planned deadline, but never try to catch up on frames that were late.
    deadline = std::max(deadline + application_.FrameInterval(), now);
    // The condition is tested again so that no wait follows the last frame. With an interval of
    // 0.02 and a planned deadline of 0.02, a frame starting at 0.05 moves the deadline to 0.05, so
    // the next one runs without waiting.
    if ((maxFrames < 0 || frames < maxFrames) && !application_.HasQuit()) clock_->WaitUntil(deadline);
  }
  return frames;
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook) {
  // Real ids start at 1, so 0 can mean that nothing was added.
  if (!hook) return 0;
  hooks_.push_back(
      {nextHookId_, phase, std::move(name), std::make_shared<const std::function<void()>>(std::move(hook))});
  return nextHookId_++;
}

bool Engine::RemoveFrameHook(HookId id) {
  for (auto& hook : hooks_)
    if (hook.id == id && hook.call) {
      // Only the callable is cleared; the entry keeps its place, so a RunHooks walk in progress
      // stays valid.
      hook.call = nullptr;
      hooksRemoved_ = true;
      return true;
    }
  return false;
}

void Engine::RunHooks(FramePhase phase) {
  // The count is taken up front, so hooks added during the walk wait for the phase's next run.
  const std::size_t count = hooks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].call) continue;
    // This copy keeps the function alive if the hook removes itself or adds another and the vector
    // reallocates. The entry is looked up by index each time for the same reason.
    const auto call = hooks_[i].call;
    try {
      (*call)();
    } catch (const std::exception& e) {
      Log::Error("[" + hooks_[i].name + "] Exception in the " + ToString(phase) + " phase: " + e.what());
    } catch (...) {
      Log::Error("[" + hooks_[i].name + "] Unknown exception in the " + ToString(phase) + " phase");
    }
  }
}

void Engine::CompactHooks() {
  if (!hooksRemoved_) return;
  std::erase_if(hooks_, [](const Hook& h) { return !h.call; });
  hooksRemoved_ = false;
}

}  // namespace engine
