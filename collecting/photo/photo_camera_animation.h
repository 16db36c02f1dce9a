#pragma once

#include "engine/behaviour.h"

namespace collecting {

// The camera picture of the photo window, moved by the window's animation: the flash sends it off the
// screen, the reset brings it back.
class PhotoCameraAnimation : public engine::Behaviour {
 public:
  static constexpr const char* kMoveOut = "MoveOutPhotoSlider";

  // World position and local rotation to zero.
  void ResetPosition();
  // MoveOutPhotoSlider 0.2 s later (a delayed call under its name).
  void ActivatePhotoFlash();
  void DeactivatePhotoFlash() {}
  // Turns to the world angles (0, 0, -20) the shortest way and moves to (-2, -2, 0), each over 3 s.
  void MoveOutPhotoSlider();
};

}  // namespace collecting
