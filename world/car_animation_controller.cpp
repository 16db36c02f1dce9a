/*
 * A small state machine for one car. The crossing's and the path follower's events lead to
 * ChangeState, which sets the animation flags and starts a coroutine that changes the follower's
 * speed frame by frame. The coroutine closes the circle by calling ChangeState again at its end,
 * with Run at cruising speed or Stop at zero.
 */
#include "world/car_animation_controller.h"

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace world {

void CarAnimationController::DeclareFields(engine::FieldSink& f) {
  f("_trafficController", _trafficController);
  f("_splineController", _splineController);
  f("_stopManager", _stopManager);
  toolkit::BaseAnimationController::DeclareFields(f);
}

void CarAnimationController::OnStart() {
  const std::string name = GetNode().GetName();
  // A missing reference is just reported; the code below tests each reference before using it.
  if (!_splineController) engine::Log::Warning("[CarAnimationController] '" + name + "' has no path follower");
  if (!_stopManager) engine::Log::Warning("[CarAnimationController] '" + name + "' has no stop manager");
  if (TrafficController* crossing = _trafficController.Get())
    crossing->TrafficAction.Subscribe(engine::MakeDelegate(this, &CarAnimationController::ChangeCharacterState));
  // The follower's control-point event is bound to StopObject through the scene's reference to it.
  if (engine::SplineFollower* follower = _splineController.Get())
    follower->ControlPointPassed.Subscribe(engine::MakeDelegate(this, &CarAnimationController::StopObject));
  subscribed_ = true;
}

void CarAnimationController::OnDestroy() {
  // Delegates are taken back only if OnStart has run, and each source is tested again because it
  // may have been destroyed first.
  if (subscribed_) {
    if (TrafficController* crossing = _trafficController.Get())
      crossing->TrafficAction.Unsubscribe(engine::MakeDelegate(this, &CarAnimationController::ChangeCharacterState));
    if (engine::SplineFollower* follower = _splineController.Get())
      follower->ControlPointPassed.Unsubscribe(engine::MakeDelegate(this, &CarAnimationController::StopObject));
  }
  toolkit::BaseAnimationController::OnDestroy();
}

float CarAnimationController::Speed() const {
  const engine::SplineFollower* follower = _splineController.Get();
  return follower ? follower->speed : 0.f;
}

void CarAnimationController::SetSpeed(float speed) {
  if (engine::SplineFollower* follower = _splineController.Get()) follower->speed = speed;
}

// The handler has precedence and the animator is the fallback. Flag() reads the handler alone, so
// without one it answers false whatever the animator holds.
void CarAnimationController::SetFlag(const char* flag, bool on) {
  if (Handler)
    (*Handler)[flag] = on;
  else if (engine::Animator* animator = Animator())
    animator->SetBool(flag, on);
}

void CarAnimationController::ChangeCharacterState(bool onRoad) {
  // Her arrival is merely remembered: the car keeps its speed until StopObject finds it passing
  // the right point.
  _characterOnRoad = onRoad;
  if (onRoad) return;
  if (StopManager* stops = _stopManager.Get()) stops->SetAllPointFree();
  ChangeState(CarActionEnum::IncreaseSpeed);
}

void CarAnimationController::StopObject(engine::Node& point) {
  StopManager* stops = _stopManager.Get();
  engine::Node* free = stops ? stops->GetFreePoint() : nullptr;
  if (!_characterOnRoad || !free) return;
  // Points are matched by name, not by identity, so the names along a path must tell them apart.
  // Passing a point other than the free one changes nothing.
  if (point.GetName() == free->GetName()) {
    // The point is claimed before braking starts, so it is already taken when another car asks the
    // same manager.
    stops->SetPointBusy(free);
    ChangeState(CarActionEnum::DecreaseSpeed);
  }
}

void CarAnimationController::StopImmediately() {
  // The Stop state sets flags and ends the routine but does not touch the speed, so it is zeroed
  // here.
  SetSpeed(0.f);
  ChangeState(CarActionEnum::Stop);
}

// There is no filter on what entered.
void CarAnimationController::OnTriggerEnter(engine::Collider&) { StopImmediately(); }

void CarAnimationController::ChangeState(CarActionEnum currentAction) {
  switch (currentAction) {
    case CarActionEnum::Run:
      SetFlag("Run", true);
      SetFlag("SpeedInc", false);
      break;
    case CarActionEnum::IncreaseSpeed:
      // Ends a slow-down still under way; otherwise two routines would pull the speed in opposite
      // directions.
      speedRoutine_.Stop();
      // The slow-down it replaces leaves no flag behind.
      SetFlag("SpeedDec", false);
      SetFlag("SpeedInc", true);
      SetFlag("Stop", false);
      speedRoutine_ = StartRoutine(SpeedUp());
      break;
    case CarActionEnum::DecreaseSpeed:
      speedRoutine_.Stop();
      SetFlag("SpeedInc", false);
      SetFlag("SpeedDec", true);
      SetFlag("Run", false);
      speedRoutine_ = StartRoutine(SlowDown());
      break;
    case CarActionEnum::Stop:
      // SlowDown also ends through this case, so the handle stopped here can belong to the routine
      // now running; that one goes straight on to co_return.
      speedRoutine_.Stop();
      SetFlag("Stop", true);
      SetFlag("SpeedDec", false);
      SetFlag("SpeedInc", false);
      SetFlag("Run", false);
      engine::Log::Info("[CarAnimationController] " + GetNode().GetName() + " stopped");
      break;
  }
}

engine::Coroutine CarAnimationController::SpeedUp() {
  while (Speed() < kCruiseSpeed) {
    // At 10 units per second squared a standing car needs about a second; a frame of 0.02 s adds
    // 0.2. A car caught while braking starts from the speed it still has.
    SetSpeed(Speed() + GetEngine().GetTime().deltaTime * kAcceleration);
    if (Speed() >= kCruiseSpeed) {
      // Removes the overshoot of the last frame: 9.9 plus 0.2 becomes 10, not 10.1.
      SetSpeed(kCruiseSpeed);
      ChangeState(CarActionEnum::Run);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Coroutine CarAnimationController::SlowDown() {
  while (Speed() <= kCruiseSpeed) {
    SetSpeed(Speed() - GetEngine().GetTime().deltaTime * kAcceleration);
    if (Speed() <= 0.f) {
      // At speed 0.3 a frame of 0.05 s would give -0.2; the clamp keeps the car from rolling
      // backwards.
      SetSpeed(0.f);
      ChangeState(CarActionEnum::Stop);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace world
