#pragma once

#include <memory>
#include <string>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/scene_object.h"
#include "core/enum_info.h"
#include "domain/ui/i_allert_helper.h"
#include "world/character_control.h"
#include "world/i_interactive_objects_manager.h"

namespace engine {
class FieldSink;
}

namespace world {

#define GLIMMER_TELEPORT_STATE(X) X(Normal, 0) X(Teleporting, 1)
GLIMMER_ENUM(TeleportState, GLIMMER_TELEPORT_STATE)

// An exit of a location: when the heroine walks within ReactionDistance she stops and is asked whether to
// travel to TeleportToScene (at its spawn point TeleportToSpawn); she must leave the radius before she is
// asked again. While the question is open the teleporter listens for the alert's close; it stops listening
// when it is disabled or destroyed, so a question outliving its location calls nobody.
class PlayerTeleporter final : public core::di::SceneObject {
 public:
  app::Teleport TeleportToScene = app::Teleport::EMPTY;
  std::string TeleportToSpawn = "StartPoint";
  float ReactionDistance = 2.f;
  TeleportState State = TeleportState::Normal;

  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<IInteractiveObjectsManager> InteractiveObjectsManager;

  // The question's yes: its close first, then the journey.
  void TeleportPlayer();
  // The alert closed (by either button): stop listening, the heroine may walk again.
  void OnCancelWarning();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SceneManager", SceneManager);
    d("CharacterControl", CharacterControl);
    d("AllertHelper", AllertHelper);
    d("InteractiveObjectsManager", InteractiveObjectsManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void Ask();
  void Leave();
  std::string LocationName() const;
};

}  // namespace world
