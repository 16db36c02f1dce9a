/*
 * Polls the engine's input and raises an event for each key that went down; several in one frame
 * each raise theirs.
 */
#include "toolkit/platform/android_hardware_button_manager.h"

#include "engine/engine.h"

namespace toolkit {

void AndroidHardwareButtonManager::Update() {
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetKeyDown(BackButtonKey)) BackButtonDown();
  if (input.GetKeyDown(HomeButtonKey)) HomeButtonDown();
  if (input.GetKeyDown(MenuButtonKey)) MenuButtonDown();
}

}  // namespace toolkit
