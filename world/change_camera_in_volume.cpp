/*
 * Moves a camera to a marker after a tap. StartChangeCamera records both end points and the start
 * time, and Update works out the position from the elapsed time until the move is over. The angles
 * have no recorded start: each frame they go part of the way from where they are.
 */
#include "world/change_camera_in_volume.h"

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/vector_math.h"

namespace world {

void ChangeCameraInVolume::DeclareFields(engine::FieldSink& f) {
  f("_direction", _direction);
  f("_tapProcessor", _tapProcessor);
  f("_timeTakenDuringLerp", _timeTakenDuringLerp);
  core::di::SceneObject::DeclareFields(f);
}

void ChangeCameraInVolume::OnStart() {
  if (ActionTapProcessor* processor = _tapProcessor.Get())
    processor->OnTap.Subscribe(engine::MakeDelegate(this, &ChangeCameraInVolume::StartChangeCamera));
}

void ChangeCameraInVolume::Destroy() {
  if (ActionTapProcessor* processor = _tapProcessor.Get())
    processor->OnTap.Unsubscribe(engine::MakeDelegate(this, &ChangeCameraInVolume::StartChangeCamera));
}

// The processor may outlive this component; it must not call into it afterwards.
void ChangeCameraInVolume::OnDestroy() { Destroy(); }

void ChangeCameraInVolume::StartChangeCamera(engine::Node& /*tapped*/) {
  engine::Camera* camera = Camera.Get();
  engine::Transform* direction = _direction.Get();
  if (!camera || !direction) return;
  _isLerping = true;
  // A tap during a move starts it afresh from the camera's present position, with the full
  // duration again.
  _timeStartedLerping = GetEngine().GetTime().time;
  _startPosition = camera->GetTransform().GetPosition();
  // The target position is copied at the tap, while Update reads the marker's angles live.
  _endPosition = direction->GetPosition();
}

void ChangeCameraInVolume::Update() {
  if (!_isLerping) return;
  engine::Camera* camera = Camera.Get();
  engine::Transform* direction = _direction.Get();
  if (!camera || !direction) {
    // A move that loses its camera or marker is dropped and does not resume.
    _isLerping = false;
    return;
  }
  const engine::Time& time = GetEngine().GetTime();
  // One second into a move of 4 seconds gives 0.25.
  const float t = (time.time - _timeStartedLerping) / _timeTakenDuringLerp;
  engine::Transform& placement = camera->GetTransform();
  placement.SetPosition(_startPosition + (_endPosition - _startPosition) * engine::Clamp01(t));
  const glm::vec3 from = placement.GetEulerAngles();
  const glm::vec3 to = direction->GetEulerAngles();
  // The share covered is the frame time itself: at 0.02 s it is 2 percent of the remaining
  // difference, so after 4 seconds about 2 percent of it is left.
  placement.SetEulerAngles(from + (to - from) * engine::Clamp01(time.deltaTime));
  // Tested after the placement, so the last frame, with t clamped to 1, puts the camera on the end
  // point.
  if (t >= 1.f) _isLerping = false;
}

}  // namespace world
