/*
 * Flies the camera in a routine and ties the outcome to the lifetime of a shared guard.
 * OnDerivedEnter moves the strong reference into the routine and keeps only a weak one, so the
 * guard's destructor runs when the routine's frame goes, whether it ran to its end or was cut
 * short. That destructor switches the input back on and finishes the action, unless StopFlight
 * marked the guard as leaving first.
 */
#include "scenarios/actions/attic_camera_fly_action.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/vector_smoothing.h"
#include "world/camera_zoom_controller.h"
#include "world/game_input_mediator.h"

namespace scenarios {

struct AtticCameraFlyAction::FlightGuard {
  std::shared_ptr<world::GameInputMediator> input;
  std::weak_ptr<engine::fsm::Action> action;
  // Set when the state is left: the input comes back, but nothing finishes.
  bool leaving = false;

  ~FlightGuard() {
    // Comes before both the leaving check and Finish, so the input is back on every path and
    // already on for whatever Finish sets off.
    if (input) input->SetInputEnabled(true);
    if (leaving) return;
    if (auto owner = action.lock()) owner->Finish();
  }
};

void AtticCameraFlyAction::DeclareFields(engine::FieldSink& f) {
  f("StartXPosition", StartXPosition);
  f("TargetXPostion", TargetXPostion);
  f("DurationAnimation", DurationAnimation);
  ScenarioBaseAction::DeclareFields(f);
}

void AtticCameraFlyAction::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  d("GameInputMediator", GameInputMediator);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AtticCameraFlyAction::OnDerivedEnter() {
  try {
    if (!Container) throw std::runtime_error("no container");
    auto zoom = Container->Resolve<world::CameraZoomController>();
    if (!zoom) throw std::runtime_error("no camera zoom controller");
    auto guard = std::make_shared<FlightGuard>();
    guard->input = GameInputMediator;
    // Held weakly, so a flight still running neither keeps the action alive nor calls one that is
    // gone.
    guard->action = weak_from_this();
    // Must be set before the move below empties the local pointer.
    guard_ = guard;
    flight_ = zoom->StartRoutine(Fly(std::move(guard), zoom.get(), StartXPosition, TargetXPostion, DurationAnimation));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("catched exception with: ") + e.what());
    guard_.reset();
    Finish();
  }
}

engine::Coroutine AtticCameraFlyAction::Fly(std::shared_ptr<FlightGuard> guard, world::CameraZoomController* zoom,
                                            float startX, float targetX, float duration) {
  // The host's own camera: the routine never outlives it.
  engine::Camera* camera = zoom->GetCamera();
  if (!camera) co_return;
  engine::Transform& transform = camera->GetNode().GetTransform();
  const engine::Time& time = engine::Engine::Current().GetTime();
  // Y and z stay as the camera has them now; only x is replaced, so the flight begins with a jump
  // to startX.
  glm::vec3 start = transform.GetPosition();
  start.x = startX;
  glm::vec3 target = transform.GetPosition();
  target.x = targetX;
  if (guard->input) guard->input->SetInputEnabled(false);
  // Out, then back, each leg timed from its own begin: with a duration of 4, one second in samples
  // the curve at 0.25. A duration of 0 or less skips both loops, so it never divides by 0.
  for (const auto& [from, to] : {std::pair{start, target}, std::pair{target, start}}) {
    const float begin = time.time;
    while (time.time - begin < duration) {
      transform.SetPosition(engine::Lerp(from, to, zoom->Curve.Evaluate((time.time - begin) / duration)));
      co_await engine::NextFrame{};
    }
  }
}

void AtticCameraFlyAction::StopFlight() {
  // The flag has to be set before Stop, because the end of the routine's frame runs the guard's
  // destructor, which would otherwise finish a state being left. If that destructor's own Finish
  // leads back here, the weak reference has already expired and this step is skipped.
  if (auto guard = guard_.lock()) guard->leaving = true;
  guard_.reset();
  flight_.Stop();
}

}  // namespace scenarios
