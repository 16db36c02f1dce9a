#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "domain/app/collectible_flags.h"
#include "domain/collecting/collectable_type.h"
#include "progress/i_unlocks_model.h"

namespace collecting {

class CollectablesManager;

// A place in a location's scene where a familiar or a plant may stand. It takes part from the moment its
// area's unlock is complete (at start, or when any unlock completes later) until it is destroyed.
class CollectableSpawnPoint : public core::di::SceneObject {
 public:
  collecting::CollectableType _collectableType{};
  app::UnlockID _unlockID{};
  app::Location _location{};

  std::shared_ptr<collecting::CollectablesManager> CollectablesManager;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;

  collecting::CollectableType CollectableType() const { return _collectableType; }
  app::UnlockID UnlockID() const { return _unlockID; }
  app::Location Location() const { return _location; }
  // A kind of 0 or 1 and at least one kind of place; a point that is not is warned about and never used.
  bool IsValid() const;

  // Registers with the manager when its own unlock is complete, whichever unlock was reported.
  void UpdateSpawnPointRegistration(app::UnlockID unlockID);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace collecting
