/*
 * Subscribes to the camera's start and finish events in OnStart and leaves them in OnDestroy. The
 * start event turns the blocker on and hides the HUD, and the finish event undoes both.
 */
#include "ui/lock_interface_view.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"

namespace ui {

void LockInterfaceView::DeclareFields(engine::FieldSink& f) {
  f("_blocker", _blocker);
  core::di::SceneObject::DeclareFields(f);
}

void LockInterfaceView::OnStart() {
  world::VideoCamera* camera = VideoCamera.Get();
  if (!camera) return;
  camera->VideoStarted += engine::MakeDelegate(this, &LockInterfaceView::OnVideoStarted);
  camera->VideoFinished += engine::MakeDelegate(this, &LockInterfaceView::OnVideoFinished);
  // Set only after both subscriptions, so without a camera OnDestroy finds nothing to undo.
  listened_ = VideoCamera;
}

void LockInterfaceView::OnDestroy() {
  if (world::VideoCamera* camera = listened_.Get()) {
    camera->VideoStarted -= engine::MakeDelegate(this, &LockInterfaceView::OnVideoStarted);
    camera->VideoFinished -= engine::MakeDelegate(this, &LockInterfaceView::OnVideoFinished);
  }
  listened_.Reset();
}

void LockInterfaceView::SetBlocker(bool enabled) {
  if (engine::ui::Graphic* blocker = _blocker.Get()) blocker->SetEnabled(enabled);
}

void LockInterfaceView::OnVideoStarted() {
  SetBlocker(true);
  if (HudMediator) HudMediator->Hide();
}

void LockInterfaceView::OnVideoFinished() {
  // Reverse order of the start: the blocker still covers the interface while the HUD comes back.
  if (HudMediator) HudMediator->Show();
  SetBlocker(false);
}

}  // namespace ui
