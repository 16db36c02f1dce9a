#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/owner_thread.h"
#include "engine/reactive/observable.h"

namespace engine {

class Application;
struct Time;

// The frame-bound clock of the reactive sources (Engine::GetScheduler): timers on game time and frame
// waits, delivered from the frame loop on the main thread. Timers and next-frame waits fire in the
// delayed-call phase (after the behaviours' delayed calls), end-of-frame waits in the end-of-frame phase.
// A wait added while its phase delivers waits for the phase's next run. Main thread only.
class FrameScheduler {
 public:
  // Gets the tick count from 0 and the entry's subscription (a callback may dispose it).
  using Tick = std::function<void(std::int64_t, const Subscription&)>;

  // Without an application every frame counts as foreground time.
  explicit FrameScheduler(const Time& time, const Application* application = nullptr);
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // A one-shot entry ends after its tick (its subscription then reads as disposed); disposing the
  // subscription drops the entry.
  //
  // Fires once `seconds` of game time have passed; zero or less: at the next delivery.
  Subscription After(float seconds, Tick tick);
  // Fires every `period` seconds (> 0), the first one period from now, at most once per frame: periods a
  // long frame jumped over are dropped.
  Subscription Every(float period, Tick tick);
  // Fires every `period` seconds (> 0) of foreground game time, the first one period from now. It counts the
  // frames' game-time deltas, except the frame it was added in and a frame that follows time in the
  // background (Application::FrameFollowsBackground), and no frame adds more than one period: so it fires
  // at most once per frame and never for time the application spent paused, which its owner pays otherwise.
  Subscription EveryInForeground(float period, Tick tick);
  // Fires in the next frame.
  Subscription NextFrame(Tick tick);
  // Fires at the end of the next frame.
  Subscription EndOfNextFrame(Tick tick);
  std::size_t PendingCount() const;

  // The frame loop's entry points.
  void RunTimers();
  void RunEndOfFrame();

 private:
  enum class Kind : std::uint8_t { After, Every, ForegroundEvery, NextFrame, EndOfNextFrame };
  struct Entry {
    Kind kind;
    double due;
    double period;
    // ForegroundEvery: the foreground time counted since its last tick.
    double elapsed;
    int frame;
    std::int64_t ticks;
    Tick tick;
    Subscription subscription;
  };

  Subscription Add(Kind kind, double due, double period, Tick tick);
  void Run(bool endOfFrame);

  const Time& time_;
  const Application* application_;
  std::vector<Entry> entries_;
  OwnerThread owner_;
};

// The reactive sources the game uses, on the current engine's FrameScheduler. Each subscription starts its
// own clock (a timer subscribed twice fires twice, each from its own subscription).
class Observables {
 public:
  // 0 after `seconds` of game time, then completion.
  static std::shared_ptr<Observable<std::int64_t>> Timer(float seconds);
  // 0, 1, 2, ... every `period` seconds of game time, the first one period after subscribing; never
  // completes. A period <= 0 is refused with an error line at subscription.
  static std::shared_ptr<Observable<std::int64_t>> Interval(float period);
  // The same on foreground time (FrameScheduler::EveryInForeground): no tick for time spent in the
  // background, at most one per frame.
  static std::shared_ptr<Observable<std::int64_t>> ForegroundInterval(float period);
  // Once in the next frame, then completion.
  static std::shared_ptr<Observable<Unit>> NextFrame();
  // Once at the end of the next frame (after its layout), then completion.
  static std::shared_ptr<Observable<Unit>> EndOfNextFrame();
};

}  // namespace engine
