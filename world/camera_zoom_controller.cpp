/*
 * Sets the camera's world z from a two-finger pinch and lets the last depth change fade out
 * afterwards. Update measures how far z moved since the previous frame, then either hands two
 * touches to Zoom or adds the weakened change. No separate velocity is stored, so z written from
 * elsewhere, as by the ZoomFar tween, feeds the inertia too.
 */
#include "world/camera_zoom_controller.h"

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/vector_math.h"

namespace world {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void CameraZoomController::DeclareFields(engine::FieldSink& f) {
  f("_speed", _speed);
  f("_attenuation", _attenuation);
  f("Curve", Curve);
  CameraTouchController::DeclareFields(f);
}

void CameraZoomController::OnInjected() {
  if (ResolveBounds()) {
    const DistanceBounds& limits = Bounds()->Distance();
    // Limits of 100 and 300 place the camera at 200.
    Distance(Lerp(limits.Near, limits.Far, 0.5f));
  } else {
    engine::Log::Warning("[CameraZoomController] No CameraBounds: the camera is not placed and waits for them");
  }
  // Read after the placement, so the first Update does not take that jump for a zoom step.
  _previouslyZPosition = GetTransform().GetPosition().z;
}

float CameraZoomController::Distance() const { return GetTransform().GetPosition().z; }

void CameraZoomController::Distance(float z) {
  engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.GetPosition();
  position.z = z;
  transform.SetPosition(position);
}

// Needs live bounds, which Zoom checks before it calls. With Near 100 and Far 300 a distance of
// 250 gives 0.75.
float CameraZoomController::FactorOf(float distance) const {
  const DistanceBounds& limits = Bounds()->Distance();
  // Equal limits leave no range to place the camera in: the factor is 0, the distance Near.
  if (limits.Far == limits.Near) return 0.f;
  return (distance - limits.Near) / (limits.Far - limits.Near);
}

float CameraZoomController::RelaxTarget() const {
  const CameraBounds* bounds = Bounds();
  if (!bounds) return 0.f;
  return _relaxState == RelaxState::Far ? bounds->Distance().Far : bounds->Distance().Near;
}

void CameraZoomController::ZoomFar() {
  const CameraBounds* bounds = Bounds();
  if (!bounds) return;
  // The tween may outlast this component, so its callbacks hold a reference they can test instead
  // of a bare pointer.
  auto self = engine::Ref<CameraZoomController>::FromThis(this);
  GetEngine().GetTweens().To(
      [self] { return self ? self->Distance() : 0.f; },
      [self](float z) {
        if (self) self->Distance(z);
      },
      bounds->Distance().Far, 0.5f);
}

void CameraZoomController::Update() {
  if (!Bounds() && !ResolveBounds()) return;
  const float z = GetTransform().GetPosition().z;
  // Must come before the previous depth is overwritten below, or the change would be 0.
  _deltaZPosition = z - _previouslyZPosition;
  const engine::Input& input = GetEngine().GetInput();
  const int touches = input.TouchCount();
  // On the frame the second finger lifts the previous depth stays: the last pinch step goes on as inertia.
  if (!(touches == 2 && input.GetTouch(1).phase == engine::TouchPhase::Ended)) _previouslyZPosition = z;
  if (touches == 2) {
    Zoom(input.GetTouch(0), input.GetTouch(1));
    return;
  }
  const DistanceBounds& limits = Bounds()->Distance();
  // After a last step from 200 to 210 the camera goes on to 218.9, and the next step is 8.9 *
  // 0.89, about 7.9. At a limit the clamp cuts the step, so the inertia dies there.
  float distance = Distance() + _deltaZPosition * _attenuation;
  if (distance < limits.Near) {
    distance = limits.Near;
  } else if (distance > limits.Far) {
    distance = limits.Far;
  }
  Distance(distance);
}

void CameraZoomController::Zoom(const engine::Touch& first, const engine::Touch& second) {
  const CameraBounds* bounds = Bounds();
  if (!bounds) return;
  const float apart = glm::length(first.position - second.position);
  switch (second.phase) {
    case engine::TouchPhase::Began:
      // The pinch starts from the present depth, so the camera does not jump when the second
      // finger lands.
      _previouslyTouchDistance = apart;
      _lerpCameraPosition = FactorOf(Distance());
      break;
    case engine::TouchPhase::Moved: {
      const float height = static_cast<float>(GetEngine().GetScreen().GetHeight());
      // On a screen 1000 pixels high a spread of 100 lowers the factor by 0.3, which is 60 units
      // for limits 100 and 300. The stored factor is not clamped: a pinch that has run it to -0.2
      // must come back by 0.2 before the camera moves again.
      _lerpCameraPosition -= (apart - _previouslyTouchDistance) * _speed / height;
      const DistanceBounds& limits = bounds->Distance();
      Distance(Lerp(limits.Near, limits.Far, engine::Clamp01(_lerpCameraPosition)));
      _previouslyTouchDistance = apart;
      break;
    }
    // Depth is left alone here; the inertia in Update takes over once there are no longer two
    // touches.
    case engine::TouchPhase::Ended: engine::Log::Info("END!"); break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled: break;
  }
}

}  // namespace world
