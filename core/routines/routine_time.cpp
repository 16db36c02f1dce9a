/*
 * Picks the clock source for timed waits: an installed source comes first, then a shared adapter
 * over the running engine, otherwise an exception.
 */
#include "core/routines/routine_time.h"

#include <stdexcept>
#include <utility>

#include "engine/engine.h"

namespace core {
namespace {

// The current engine's clocks: real time since the engine started, and scaled game time.
class EngineRoutineTime final : public IRoutineTime {
 public:
  // The engine is looked up on each read, so the shared adapter holds no engine pointer.
  float UnscaledTime() const override { return static_cast<float>(engine::Engine::Current().RealtimeSinceStartup()); }
  float ScaledTime() const override { return engine::Engine::Current().GetTime().time; }
};

std::shared_ptr<const IRoutineTime>& Current() {
  static std::shared_ptr<const IRoutineTime> source;
  return source;
}

}  // namespace

std::shared_ptr<const IRoutineTime> RoutineTime::SetSource(std::shared_ptr<const IRoutineTime> source) {
  // Passing null removes the installed source; keeping the returned one lets a caller restore it
  // later.
  return std::exchange(Current(), std::move(source));
}

std::shared_ptr<const IRoutineTime> RoutineTime::Source() {
  if (Current()) return Current();
  if (engine::Engine::TryCurrent()) {
    static const auto engineTime = std::make_shared<const EngineRoutineTime>();
    return engineTime;
  }
  throw std::logic_error("No routine time source is set and no engine is running");
}

}  // namespace core
