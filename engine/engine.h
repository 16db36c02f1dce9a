#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/main_thread_queue.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace engine {

class FrameScheduler;
class RoutineRunner;
class SceneLoader;
class TweenManager;
class World;

// The phases of one frame, in order. Engine modules add hooks to a phase; a phase's hooks run after the
// phase's own work, in the order they were added.
enum class FramePhase : std::uint8_t {
  Input,         // queued input applied, signals picked up, main-thread queue drained, app notices delivered
  Start,         // OnStart of behaviours that became active and enabled since the last frame
  FixedUpdate,   // once per elapsed fixed step: FixedUpdate, then this phase's hooks
  Update,        // Update
  DelayedCalls,  // due InvokeAfter/InvokeRepeating calls, then frame-bound timers (FrameScheduler)
  Animation,     // routines waiting for frames or seconds, then tweens; animators, sound (modules)
  LateUpdate,    // LateUpdate
  Layout,        // interface layout (modules only)
  EndOfFrame,    // routines waiting for the end of the frame, end-of-frame sources; rendering stand-ins
  Destroy,       // deferred destroys, then destroyed objects' memory is freed
};
const char* ToString(FramePhase phase);

// The headless engine: owns the world, the frame loop and the platform stand-ins (time, input, application
// notices, main-thread queue, random source). The newest engine is the current one (Engine::Current) until
// it is destroyed, which lets tests nest engines. Main thread only, except MainThreadQueue::Post and the
// Application notices.
class Engine {
 public:
  // Without a clock, a SteadyClock. The random source starts from a non-repeating seed; tests set their own.
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  // Destroys the world first (every destroy hook runs while the rest of the engine is still there).
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; throws std::logic_error when none exists.
  static Engine& Current();
  static Engine* TryCurrent();

  World& GetWorld() { return *world_; }
  // Scene loads requested now take effect at the start of the next Step.
  SceneLoader& GetSceneLoader() { return *sceneLoader_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return input_; }
  Application& GetApplication() { return application_; }
  MainThreadQueue& GetMainThreadQueue() { return mainThread_; }
  Random& GetRandom() { return random_; }
  Screen& GetScreen() { return screen_; }
  Clock& GetClock() { return *clock_; }
  TweenManager& GetTweens() { return *tweens_; }
  RoutineRunner& GetRoutines() { return *routines_; }
  FrameScheduler& GetScheduler() { return *scheduler_; }

  // Scales game time from the next frame on; a negative or non-finite scale is refused with an error line.
  void SetTimeScale(float scale);
  // Seconds of game time per fixed step; must be positive.
  void SetFixedDeltaTime(float seconds);
  // The most game time one frame advances (Time::maximumDeltaTime, a third of a second unless set); must be
  // positive. A frame thus runs at most maximumDeltaTime / fixedDeltaTime fixed steps.
  void SetMaximumDeltaTime(float seconds);
  // Real seconds since the engine started, read from the clock.
  double RealtimeSinceStartup() const;

  // Runs one frame that took `unscaledDelta` real seconds (a negative or non-finite delta counts as 0). Game
  // time advances by the scaled delta, cut to Time::maximumDeltaTime; real time by the whole delta.
  void Step(float unscaledDelta);
  // Runs n frames of dt each (tests).
  void RunFrames(int frames, float dt);
  // Runs frames paced by the clock at the target frame rate until the quit notice was delivered or
  // maxFrames frames ran (maxFrames < 0: no limit). Each frame's delta is the clock's time since the previous
  // frame. Returns the number of frames run.
  int Run(int maxFrames = -1);

  using HookId = std::uint64_t;
  // Adds a hook to a phase (for engine modules: tweens, animators, sound, layout). `name` appears in the error
  // line when the hook throws. A hook added while its phase runs starts with the next run of that phase.
  HookId AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook);
  // Returns whether the hook existed. A hook removed during its phase does not run again.
  bool RemoveFrameHook(HookId id);

  // The per-engine state of an engine module (the interface toolkit, tweens), made on first use as T(Engine&).
  // Modules outlive the world, so components may reach them from their destroy hooks; they are destroyed
  // after it, newest first.
  template <class T>
  T& GetModule() {
    if (T* found = FindModule<T>()) return *found;
    auto module = std::make_shared<T>(*this);
    T& ref = *module;
    modules_.emplace_back(std::type_index(typeid(T)), std::move(module));
    return ref;
  }
  template <class T>
  T* FindModule() const {
    for (const auto& [type, module] : modules_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(module.get());
    return nullptr;
  }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    std::string name;
    // Shared, so that a running hook survives its own removal and the list's reallocation without a copy.
    std::shared_ptr<const std::function<void()>> call;
  };

  void RunHooks(FramePhase phase);
  void CompactHooks();

  std::unique_ptr<Clock> clock_;
  double startTime_;
  Time time_;
  Input input_;
  Application application_;
  MainThreadQueue mainThread_;
  Random random_;
  Screen screen_;
  // Made before the world and destroyed after it, so that destroy hooks can still stop what they started.
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::shared_ptr<FrameScheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> sceneLoader_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> modules_;

  double fixedAccumulator_ = 0.0;
  float nextTimeScale_ = 1.f;
  std::vector<Hook> hooks_;
  HookId nextHookId_ = 1;
  bool hooksRemoved_ = false;
  std::vector<Application::Notice> notices_;
  Engine* previous_;
};

}  // namespace engine
