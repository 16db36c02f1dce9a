/*
 * Sends the photo picture off after a short delay and brings it back to its rest pose. The delayed
 * call is filed under kMoveOut, the key by which the reset can cancel it.
 */
#include "collecting/photo/photo_camera_animation.h"

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"

namespace collecting {

void PhotoCameraAnimation::ResetPosition() {
  // A move-out still pending or running from the last photo would carry the picture off again.
  CancelInvokes(kMoveOut);
  // Tweens are ended before the pose is written, because a live one would overwrite it on its next
  // step.
  engine::Engine::Current().GetTweens().KillTweensOf(GetTransform());
  GetTransform().SetPosition(glm::vec3(0.f));
  GetTransform().SetLocalEulerAngles(glm::vec3(0.f));
}

void PhotoCameraAnimation::ActivatePhotoFlash() { InvokeAfter([this] { MoveOutPhotoSlider(); }, 0.2f, kMoveOut); }

bool PhotoCameraAnimation::OnAnimationEvent(const engine::AnimationEvent& event) {
  // Names are matched exactly, case included; DeactivatePhotoFlash counts as handled although its
  // body is empty.
  const std::string& function = event.functionName;
  if (function == "ResetPosition")
    ResetPosition();
  else if (function == "ActivatePhotoFlash")
    ActivatePhotoFlash();
  else if (function == "DeactivatePhotoFlash")
    DeactivatePhotoFlash();
  else
    return false;
  return true;
}

void PhotoCameraAnimation::MoveOutPhotoSlider() {
  engine::TweenManager& tweens = engine::Engine::Current().GetTweens();
  tweens.Rotate(GetTransform(), glm::vec3(0.f, 0.f, -20.f), 3.f, engine::RotateMode::Shortest);
  tweens.Move(GetTransform(), glm::vec3(-2.f, -2.f, 0.f), 3.f);
}

}  // namespace collecting
