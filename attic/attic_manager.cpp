/*
 * Reloads the attic scene when the model reports a finished upgrade and the attic is the current
 * scene.
 */
#include "attic/attic_manager.h"

#include "engine/delegate.h"

namespace attic {

void AtticManager::OnInjected() {
  // The flag keeps a repeated injection from adding the handler twice, which would load the scene
  // twice for one upgrade.
  if (!AtticModel || subscribed_) return;
  AtticModel->UpgradeFinished() += engine::MakeDelegate(this, &AtticManager::OnLevelUp);
  subscribed_ = true;
}

void AtticManager::OnDestroy() {
  // This new delegate equals the one added earlier, being the same method on the same object, so
  // -= finds it.
  if (subscribed_ && AtticModel) AtticModel->UpgradeFinished() -= engine::MakeDelegate(this, &AtticManager::OnLevelUp);
  subscribed_ = false;
  SceneObject::OnDestroy();
}

void AtticManager::OnLevelUp() {
  if (SceneManager && SceneManager->CurrentScene() == app::Teleport::TELEPORT_ATTIC) ReloadAttic();
}

void AtticManager::ReloadAttic() {
  if (SceneManager) SceneManager->LoadScene(app::Teleport::TELEPORT_ATTIC, app::scene_switch::kStartPoint);
}

void AtticManager::DeclareDependencies(core::di::DependencySink& d) {
  d("AtticModel", AtticModel);
  d("SceneManager", SceneManager);
  SceneObject::DeclareDependencies(d);
}

}  // namespace attic
