#include "game/game_components.h"

#include "app/scene_components.h"
#include "app/state/save_controller.h"
#include "app/time/timer_updater.h"
#include "attic/scene_components.h"
#include "collecting/scene_components.h"
#include "engine/component_registry.h"
#include "engine/world.h"
#include "game/app_listener.h"
#include "game/game_main.h"
#include "online/purchases/purchase_components.h"
#include "online/scene_components.h"
#include "progress/scene_components.h"
#include "scenarios/scene_components.h"
#include "shops/scene_components.h"
#include "toolkit/toolkit_components.h"
#include "toolkit/ui/button_listener.h"
#include "ui/back_key/exit_button.h"
#include "ui/scene_components.h"
#include "ui/ui_controller.h"
#include "world/scene_components.h"

namespace app {

void RegisterGameComponents(engine::World& world) {
  toolkit::RegisterToolkitComponents();
  RegisterSceneComponents();
  world::RegisterSceneComponents();
  ui::RegisterSceneComponents();
  attic::RegisterSceneComponents();
  collecting::RegisterSceneComponents();
  online::RegisterPurchaseComponents();
  online::RegisterSceneComponents();
  scenarios::RegisterSceneComponents();
  progress::RegisterSceneComponents();
  shops::RegisterSceneComponents();
  engine::ComponentRegistry::Register<GameMain>("GameMain");
  engine::ComponentRegistry::Register<SaveController>("SaveController");
  engine::ComponentRegistry::Register<TimerUpdater>("TimerUpdater");
  engine::ComponentRegistry::Register<AppListener>("AppListener");
  world.GetExecutionOrder().Set<SaveController>(-200);
  world.GetExecutionOrder().Set<GameMain>(-100);
  // Reads the back key before anything else of the frame.
  world.GetExecutionOrder().Set<ui::ExitButton>(-50);
  // Hands its panels to the machine of its node before the machine's first state.
  world.GetExecutionOrder().Set<ui::UiController>(-1);
  // A restarted run counts its held buttons from zero again.
  world.AddRunResetHook(&toolkit::ButtonListener::ResetButtonListener);
}

}  // namespace app
