#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "attic/attic_model.h"
#include "core/di/scene_object.h"

namespace attic {

// The attic scene's component that loads the attic again when its level changes while the player is in it,
// so that the scene of the new level shows.
class AtticManager : public core::di::SceneObject, public core::di::IDependent {
 public:
  std::shared_ptr<attic::AtticModel> AtticModel;
  std::shared_ptr<app::ISceneManager> SceneManager;

  void OnInjected() override;
  // For controls of the attic scene: load the attic again, the level unchanged.
  void GradeUp() { ReloadAttic(); }
  void GradeDown() { ReloadAttic(); }
  void Grade0() { ReloadAttic(); }

 protected:
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnLevelUp();
  void ReloadAttic();

  bool subscribed_ = false;
};

}  // namespace attic
