#pragma once

#include <memory>

#include "core/di/container.h"
#include "engine/routines/routine_runner.h"
#include "scenarios/scenario_base_action.h"

namespace world {
class CameraZoomController;
class GameInputMediator;
}

namespace scenarios {

// Flies the attic camera along x from StartXPosition to TargetXPostion and back, each way in DurationAnimation
// seconds on the zoom controller's curve, with the game input off meanwhile; then finishes. The flight is a
// routine of the zoom controller, so it ends with the attic scene: then, as on leaving the state, the input
// comes back (and a flight cut short by its host still finishes the action).
class AtticCameraFlyAction : public ScenarioBaseAction {
 public:
  float StartXPosition = 0.f;
  float TargetXPostion = 0.f;
  float DurationAnimation = 0.f;

  std::shared_ptr<core::di::Container> Container;
  std::shared_ptr<world::GameInputMediator> GameInputMediator;

  void OnDerivedEnter() override;
  void OnDerivedExit() override { StopFlight(); }
  void OnDerivedRelease() override { StopFlight(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Lives in the routine's frame: its end, however it comes, gives the input back.
  struct FlightGuard;
  static engine::Coroutine Fly(std::shared_ptr<FlightGuard> guard, world::CameraZoomController* zoom, float startX,
                               float targetX, float duration);
  void StopFlight();

  engine::RoutineHandle flight_;
  std::weak_ptr<FlightGuard> guard_;
};

}  // namespace scenarios
