#include "app/time/timer_updater.h"

#include "engine/engine.h"

namespace app {

void TimerUpdater::Update() {
  // Properties that could not be injected were reported at build-up; the frame goes on without them.
  if (RunTimeTimer) RunTimeTimer->Update();
  if (ISaveController* saveController = SaveController.Get())
    if (GameState* state = saveController->GetGameState())
      state->TutorialStageTimeCounter += GetEngine().GetTime().deltaTime;
}

void TimerUpdater::DeclareDependencies(core::di::DependencySink& d) {
  d("RunTimeTimer", RunTimeTimer);
  d("SaveController", SaveController);
  core::di::SceneObject::DeclareDependencies(d);
}

}  // namespace app
