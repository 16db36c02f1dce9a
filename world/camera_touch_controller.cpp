/*
 * Holds the camera and bounds references for the derived touch controllers and looks the bounds up
 * again once the old reference is dead.
 */
#include "world/camera_touch_controller.h"

#include "engine/field_binder.h"

namespace world {

void CameraTouchController::DeclareFields(engine::FieldSink& f) {
  f("_touchDistance", _touchDistance);
  core::di::SceneObject::DeclareFields(f);
}

void CameraTouchController::OnBeforeBuildUp() {
  _camera = engine::Ref<engine::Camera>::FromThis(GetComponent<engine::Camera>());
}

bool CameraTouchController::ResolveBounds() {
  if (_bounds.IsAlive()) return true;
  // Without a container the reference is emptied and callers get false.
  _bounds = Container ? engine::Ref<CameraBounds>(Container->TryResolve<CameraBounds>()) : engine::Ref<CameraBounds>();
  return _bounds.IsAlive();
}

}  // namespace world
