/*
 * Binds the scene's fields and, once started, schedules the load of the start scene. The wait goes
 * through InvokeAfter, so OnStart does not block the frame.
 */
#include "app/startup/load_controller.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"

namespace app {

void LoadController::DeclareFields(engine::FieldSink& f) {
  f("TryCount", TryCount);
  f("_taskManager", _taskManager);
  f("_noConnectWindow", _noConnectWindow);
  f("_loader", _loader);
  f("_tryAgain", _tryAgain);
  engine::Behaviour::DeclareFields(f);
}

void LoadController::OnStart() {
  InvokeAfter([this] { GetEngine().GetSceneLoader().LoadScene(StartScene); }, Delay);
}

}  // namespace app
