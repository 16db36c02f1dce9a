#pragma once

#include <memory>

#include "app/state/save_controller.h"
#include "app/time/runtime_timer.h"
#include "core/di/scene_object.h"

namespace app {

// The scene component that pumps the one-shot timers every frame and counts the total time played in
// GameState.TutorialStageTimeCounter (game-time seconds). Timers fire only while a loaded scene holds one.
class TimerUpdater : public core::di::SceneObject {
 public:
  std::shared_ptr<IRuntimeTimer> RunTimeTimer;
  engine::Ref<ISaveController> SaveController;

 protected:
  void Update() override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace app
