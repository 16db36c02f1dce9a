/*
 * Watches the heroine's distance to an exit and turns her arrival into one travel question. Update
 * drives a two-state switch: Ask moves it to Teleporting, and only walking out of the radius moves
 * it back. Both answers pass through OnCancelWarning, which gives her movement back; a yes then
 * loads the scene.
 */
#include "world/player_teleporter.h"

#include "app/localization/localized_text.h"
#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "ui/localize.h"

namespace world {

void PlayerTeleporter::DeclareFields(engine::FieldSink& f) {
  f("TeleportToScene", TeleportToScene);
  f("TeleportToSpawn", TeleportToSpawn);
  f("ReactionDistance", ReactionDistance);
  core::di::SceneObject::DeclareFields(f);
}

void PlayerTeleporter::OnEnable() {
  if (InteractiveObjectsManager)
    InteractiveObjectsManager->RegisterTeleport(engine::Ref<PlayerTeleporter>::FromThis(this));
}

void PlayerTeleporter::OnDisable() { Leave(); }
void PlayerTeleporter::OnDestroy() { Leave(); }

void PlayerTeleporter::Leave() {
  // The delegate is built anew from the same object and method as in Ask, which is how the alert
  // helper finds the one to remove.
  if (AllertHelper) AllertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &PlayerTeleporter::OnCancelWarning));
  if (InteractiveObjectsManager)
    InteractiveObjectsManager->UnregisterTeleporter(engine::Ref<PlayerTeleporter>::FromThis(this));
}

// With a radius of 2, she is asked at 1.9, not asked again at 1.5, and the exit is armed again at
// 2.1. At exactly 2 neither branch runs, so the state holds.
void PlayerTeleporter::Update() {
  if (!CharacterControl) return;
  const float d = glm::distance(GetTransform().GetPosition(), CharacterControl->CharWorldPosition());
  if (d < ReactionDistance && State == TeleportState::Normal) {
    Ask();
  } else if (d > ReactionDistance && State == TeleportState::Teleporting) {
    State = TeleportState::Normal;
  }
}

void PlayerTeleporter::Ask() {
  // Set before anything else, so the next frame's Update does not ask a second time.
  State = TeleportState::Teleporting;
  if (AllertHelper) AllertHelper->AddAllertClosed(engine::MakeDelegate(this, &PlayerTeleporter::OnCancelWarning));
  CharacterControl->SwitchMoveMode(true);
  engine::Log::Info("[PlayerTeleporter] Asking to go to " + core::EnumToString(TeleportToScene));
  if (!AllertHelper) {
    engine::Log::Error("[PlayerTeleporter] No alerts: the heroine walks on");
    // Undoes the movement switch above, as no alert will ever close to do it. The state stays
    // Teleporting, so the error is logged once per visit.
    OnCancelWarning();
    return;
  }
  // The alert may outlive this exit (its location unloaded meanwhile): yes then finds nobody.
  auto self = engine::Ref<PlayerTeleporter>::FromThis(this);
  AllertHelper->ShowTeleportAllert(LocationName(), [self] {
    if (PlayerTeleporter* teleporter = self.Get()) teleporter->TeleportPlayer();
  });
}

std::string PlayerTeleporter::LocationName() const {
  switch (TeleportToScene) {
    case app::Teleport::TELEPORT_PARK: return ui::Localize(app::LocalizedText::Park);
    case app::Teleport::TELEPORT_FOREST: return ui::Localize(app::LocalizedText::Forest);
    case app::Teleport::TELEPORT_CITY: return ui::Localize(app::LocalizedText::City);
    default: return "";
  }
}

// State is left alone on purpose: resetting it while she still stands inside the radius would
// bring the question back on the next frame.
void PlayerTeleporter::OnCancelWarning() {
  if (AllertHelper) AllertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &PlayerTeleporter::OnCancelWarning));
  if (CharacterControl) CharacterControl->CanMove(true);
}

void PlayerTeleporter::TeleportPlayer() {
  OnCancelWarning();
  if (SceneManager) SceneManager->LoadScene(TeleportToScene, TeleportToSpawn);
}

}  // namespace world
