/*
 * Ties a place in the scene to the manager's registry for as long as the object lives. A valid
 * point subscribes to unlock completions at start and also tries to register at once; each later
 * completion makes it try again, and destruction undoes both steps.
 */
#include "collecting/collectables/collectable_spawn_point.h"

#include "collecting/collectables/collectables_manager.h"
#include "engine/field_binder.h"
#include "engine/log.h"

namespace collecting {

void CollectableSpawnPoint::DeclareFields(engine::FieldSink& f) {
  f("_collectableType", _collectableType);
  f("_unlockID", _unlockID);
  f("_location", _location);
  core::di::SceneObject::DeclareFields(f);
}

void CollectableSpawnPoint::DeclareDependencies(core::di::DependencySink& d) {
  d("CollectablesManager", CollectablesManager);
  d("UnlocksModel", UnlocksModel);
  core::di::SceneObject::DeclareDependencies(d);
}

bool CollectableSpawnPoint::IsValid() const {
  const int type = static_cast<int>(_collectableType);
  return (type == 0 || type == 1) && static_cast<int>(_location) != 0;
}

void CollectableSpawnPoint::OnStart() {
  if (!IsValid()) {
    engine::Log::Warning("[CollectableSpawnPoint] " + GetNode().GetName() +
                         " has no valid kind (0 or 1) or no kind of place; it stays empty");
    return;
  }
  if (UnlocksModel) {
    UnlocksModel->UnlockComplete().Subscribe(
        engine::MakeDelegate(this, &CollectableSpawnPoint::UpdateSpawnPointRegistration));
    listening_ = true;
  }
  // Covers an unlock that was already complete before this point began to listen.
  UpdateSpawnPointRegistration(_unlockID);
}

void CollectableSpawnPoint::OnDestroy() {
  // An invalid point returned early from OnStart and never subscribed, so listening_ decides
  // whether there is anything to undo.
  if (listening_ && UnlocksModel)
    UnlocksModel->UnlockComplete().Unsubscribe(
        engine::MakeDelegate(this, &CollectableSpawnPoint::UpdateSpawnPointRegistration));
  listening_ = false;
  if (CollectablesManager) CollectablesManager->Unregister(*this);
}

void CollectableSpawnPoint::UpdateSpawnPointRegistration(app::UnlockID) {
  if (!UnlocksModel || !CollectablesManager) return;
  // This can run many times after the unlock is complete; Register ignores a point it already
  // holds.
  if (UnlocksModel->GetUnlockState(_unlockID) == progress::UnlockState::Complete) CollectablesManager->Register(*this);
}

}  // namespace collecting
