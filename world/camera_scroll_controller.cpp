/*
 * Turns drag steps into a camera velocity and spends it in the late update. Scroll just stores the
 * velocity; LateUpdate lets it decay, moves the camera, holds it within the bounds and then turns
 * it. The move refreshes the frustum's cross-section first, because the limits are worked out from
 * it, and the turn comes last because it starts from the new position. While the bounds are gone
 * nothing moves, and each late frame asks for them again.
 */
#include "world/camera_scroll_controller.h"

#include <cmath>

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "toolkit/float_math.h"

namespace world {
namespace {

using toolkit::kDegreesToRadians;

// Below the lower limit gives the lower one, else above the upper gives the upper one: limits that cross are
// taken in that order, not as std::clamp would (undefined then).
float ClampLowerFirst(float value, float lower, float upper) {
  // With lower 5 and upper 3, a value of 4 gives 5 and a value of 6 gives 3.
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

}  // namespace

void CameraScrollController::DeclareFields(engine::FieldSink& f) {
  f("_attenuation", _attenuation);
  CameraTouchController::DeclareFields(f);
}

void CameraScrollController::OnInjected() {
  ResolveBounds();
  // This copy keeps the object subscribed to, so OnDestroy unsubscribes from the same one even if
  // the public field has changed.
  input_ = GameUiInput;
  if (input_) input_->OnDrag().Subscribe(engine::MakeDelegate(this, &CameraScrollController::Scroll));
}

void CameraScrollController::OnDestroy() {
  if (input_) input_->OnDrag().Unsubscribe(engine::MakeDelegate(this, &CameraScrollController::Scroll));
}

glm::vec3 CameraScrollController::InGameDelta(const glm::vec3& from, const glm::vec3& to) const {
  const engine::Camera* camera = _camera.Get();
  if (!camera) return glm::vec3(0.f);
  // Old point minus new point: a finger that moves 10 world units to one side gives 10 units to
  // the other, so the picture follows the finger.
  return camera->ViewportPointToRay(from).GetPoint(_touchDistance) -
         camera->ViewportPointToRay(to).GetPoint(_touchDistance);
}

void CameraScrollController::Scroll(glm::vec2 delta, glm::vec2 position) {
  _target = glm::vec3(0.f);
  const glm::vec2 from = position - delta;
  // The velocity is replaced, not added to, so several drag steps before one late frame leave just
  // the last.
  _velocity = InGameDelta({from.x, from.y, 0.f}, {position.x, position.y, 0.f});
}

void CameraScrollController::LateUpdate() {
  if (!_bounds.IsAlive()) {
    ResolveBounds();
    return;
  }
  const glm::vec3 position = GetTransform().GetPosition();
  if (_target != glm::vec3(0.f)) {
    if (glm::length(glm::vec2(position.x, position.y) - glm::vec2(_target.x, _target.y)) < kTargetReach) {
      _target = glm::vec3(0.f);
      _velocity *= _attenuation;
    }
  } else {
    // The decay comes before the move: at 0.55 a fresh velocity of 100 counts as 55 in its first
    // late frame and 30.25 in the next.
    _velocity *= _attenuation;
  }
  const glm::vec3 step = _velocity * GetEngine().GetTime().deltaTime;
  MoveCameraAndSetToBounds(step.x, step.y);
  Reaim();
}

void CameraScrollController::Reaim() {
  const CameraBounds* bounds = _bounds.Get();
  if (!bounds) return;
  engine::Transform& camera = GetTransform();
  const glm::vec2 axis = bounds->AxisOfRotation();
  // The axis is a pair of world x and z, so its y goes into the z slot. The view ray's hit on this
  // plane supplies the height to look at.
  const engine::Plane plane(engine::kForward, glm::vec3(axis.x, 0.f, axis.y));
  const glm::vec3 position = camera.GetPosition();
  const glm::vec3 forward = camera.Forward();
  float enter = 0.f;
  plane.Raycast(engine::Ray(position, forward), enter);
  const glm::vec3 hit = position + forward * enter;
  camera.LookAt(glm::vec3(axis.x, hit.y, axis.y), engine::kUp);
}

void CameraScrollController::CalcFrustumWidth() {
  const CameraBounds* bounds = _bounds.Get();
  const engine::Camera* camera = _camera.Get();
  if (!bounds || !camera) return;
  const engine::Transform& transform = GetTransform();
  const engine::Plane plane(-bounds->GetTransform().Forward(), bounds->GetTransform().GetPosition());
  const glm::vec3 position = transform.GetPosition();
  const glm::vec3 forward = transform.Forward();
  float d = 0.f;
  plane.Raycast(engine::Ray(position, forward), d);
  // The view's height at distance d: 100 units away with a 60 degree field of view it is about
  // 115.5, and an aspect of 2 makes the width about 231.
  const float h = 2.f * d * std::tan(camera->fieldOfView / 2.f * kDegreesToRadians);
  _result = FrustumResult{position, forward, transform.Up(), d, h, h * camera->GetAspect(), plane};
}

void CameraScrollController::MoveCameraAndSetToBounds(float dx, float dy) {
  const CameraBounds* bounds = _bounds.Get();
  if (!bounds) return;
  CalcFrustumWidth();
  const engine::ui::Rect rect = bounds->Bounds();
  const glm::vec3 p = GetTransform().GetPosition();
  float x = 0.f;
  if (rect.Width() > glm::length(_result.LeftByPlane() - _result.RightByPlane())) {
    // The limits are for the camera, not the view's edges. With a rect from -50 to 50, p.x at 0,
    // RightByPlane at x -20 and LeftByPlane at 20, x stays within -30 and 30.
    x = ClampLowerFirst(p.x + dx, rect.XMin() + (p.x - _result.RightByPlane().x),
                        rect.XMax() + (p.x - _result.LeftByPlane().x));
  } else {
    // A view as wide as the rect or wider is centred on it and dx is ignored.
    x = p.x - (_result.Center().x - (rect.XMin() + rect.Width() / 2.f));
  }
  float y = 0.f;
  if (rect.Height() > glm::length(_result.Up(0.f) - _result.Down(0.f))) {
    y = p.y + dy;
    // The overshoot is taken back: with dy 5, a top edge at 103 and YMax 100, y ends at p.y + 2.
    if (_result.Up(dy).y > rect.YMax()) y -= _result.Up(dy).y - rect.YMax();
    if (_result.Down(dy).y < rect.YMin()) y += rect.YMin() - _result.Down(dy).y;
  } else {
    y = p.y - (_result.Center().y - (rect.YMin() + rect.Height() / 2.f));
  }
  // Depth stays as it was; the zoom controller sets it.
  GetTransform().SetPosition({x, y, p.z});
}

}  // namespace world
