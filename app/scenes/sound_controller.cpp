/*
 * Creates the sound template's copy after the base class's own creation step, or nothing when the
 * reference resolves to null.
 */
#include "app/scenes/sound_controller.h"

namespace app {

void SoundController::OnCreate() {
  SceneObject::OnCreate();
  if (auto prefab = _soundControllerPrefab.Get()) engine::Instantiate(*prefab);
}

}  // namespace app
