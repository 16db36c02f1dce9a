#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "progress/season_consumables_model.h"

namespace progress {

// Hands the application's resume to the season consumables model, a container object that gets no
// application notices of its own: the engine's timers stood still in the background while the game clock
// went on. On "Singletones/Server" of the start scene.
class SeasonConsumablesResume : public core::di::SceneObject {
 public:
  std::shared_ptr<progress::SeasonConsumablesModel> SeasonConsumablesModel;

 protected:
  void OnApplicationPause(bool paused) override {
    if (!paused && SeasonConsumablesModel) SeasonConsumablesModel->OnApplicationResumed();
  }
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SeasonConsumablesModel", SeasonConsumablesModel);
    core::di::SceneObject::DeclareDependencies(d);
  }
};

}  // namespace progress
