#pragma once

#include "engine/animation/animation_event.h"
#include "engine/behaviour.h"

namespace collecting {

// The camera picture of the photo window, moved by the window's animation through the clip events of the
// animator on its node: the flash sends it off the screen, the reset brings it back.
class PhotoCameraAnimation : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* kMoveOut = "MoveOutPhotoSlider";

  // World position and local rotation to zero, ending a move-out still pending or running.
  void ResetPosition();
  // MoveOutPhotoSlider 0.2 s later (a delayed call under its name).
  void ActivatePhotoFlash();
  void DeactivatePhotoFlash() {}
  // Turns to the world angles (0, 0, -20) the shortest way and moves to (-2, -2, 0), each over 3 s.
  void MoveOutPhotoSlider();

  // "ResetPosition", "ActivatePhotoFlash" and "DeactivatePhotoFlash".
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace collecting
