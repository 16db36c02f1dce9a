/*
 * Ends a scenario step once something in the game has happened: a tap, a finished teleport, a
 * video's end, an item count within a range, or a completed unlock or upgrade. On entry each
 * action subscribes through the inherited subscriptions_ to one event, and the handler, after
 * comparing ids or values where needed, calls Done(). The item, unlock and upgrade waits also test
 * the current state on entry, because the event that led to it may already be past. The tap, scene
 * and video waits answer only to events raised after entry.
 */
#include "scenarios/waits/simple_waits.h"

#include "engine/field_binder.h"
#include "progress/location_upgrades_model.h"
#include "progress/unlocks_model.h"
#include "scenarios/enum_field_names.h"
#include "world/video_camera.h"

namespace scenarios {

void WaitForNpcClick::DeclareFields(engine::FieldSink& f) {
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  // The inherited fields are declared by the base, so an override that left out this call would
  // drop them; the dependency overrides chain up in the same way.
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForNpcClick::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForNpcClick::OnDerivedEnter() {
  subscriptions_.ListenTap(InteractiveObjectsManager, InteractiveObjectID, [this] { Done(); });
}

void WaitForSceneEnter::DeclareFields(engine::FieldSink& f) {
  f("SceneToWait", SceneToWait, EnumFieldNames<app::Teleport>());
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForSceneEnter::DeclareDependencies(core::di::DependencySink& d) {
  d("SceneManager", SceneManager);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForSceneEnter::OnDerivedEnter() {
  if (!SceneManager) return;
  // The event reports whichever teleport has completed, so one to another scene is ignored and the
  // wait goes on.
  subscriptions_.Listen(SceneManager, SceneManager->OnTeleportComplete(), [this](app::Teleport entered) {
    if (entered == SceneToWait) Done();
  });
}

void WaitForVideoFinished::DeclareDependencies(core::di::DependencySink& d) {
  d("VideoCamera", VideoCamera);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForVideoFinished::OnDerivedEnter() {
  // With no camera behind the reference nothing is subscribed; a video that ended before entry is
  // not noticed either.
  if (world::VideoCamera* camera = VideoCamera.Get())
    subscriptions_.Listen(VideoCamera, camera->VideoFinished, [this] { Done(); });
}

void WaitForPlayerItemInRange::DeclareFields(engine::FieldSink& f) {
  f("ItemName", ItemName);
  f("QuantityMin", QuantityMin);
  f("QuantityMax", QuantityMax);
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForPlayerItemInRange::DeclareDependencies(core::di::DependencySink& d) {
  d("PlayerItemsModel", PlayerItemsModel);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForPlayerItemInRange::OnDerivedEnter() {
  // Test() uses the model without a check of its own and relies on this return.
  if (!PlayerItemsModel) return;
  subscriptions_.Listen(PlayerItemsModel, PlayerItemsModel->Inventory().OnCollectionChanged(), [this] { Test(); });
  Test();
}

void WaitForPlayerItemInRange::Test() {
  const std::int32_t held = PlayerItemsModel->GetConcreteItemQuantity(ItemName);
  // Both bounds count: with 2 and 5, holding 2 or 5 ends the wait, while 1 or 6 keeps it listening
  // for the next change.
  if (QuantityMin <= held && held <= QuantityMax) Done();
}

void WaitForUnlockComplete::DeclareFields(engine::FieldSink& f) {
  f("UnlockID", UnlockID, EnumFieldNames<app::UnlockID>());
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForUnlockComplete::DeclareDependencies(core::di::DependencySink& d) {
  d("UnlocksModel", UnlocksModel);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForUnlockComplete::OnDerivedEnter() {
  if (!UnlocksModel) return;
  // Finishes before anything is subscribed, since an unlock that is already complete may raise no
  // further event.
  if (UnlocksModel->GetUnlockState(UnlockID) == progress::UnlockState::Complete) return Finish();
  subscriptions_.Listen(UnlocksModel, UnlocksModel->UnlockComplete(), [this](app::UnlockID completed) {
    if (completed == UnlockID) Done();
  });
}

void WaitForLocationUpgradeComplete::DeclareFields(engine::FieldSink& f) {
  f("LocationUpgradeID", LocationUpgradeID, EnumFieldNames<progress::LocationUpgradeID>());
  f("LocationUpgradeLevel", LocationUpgradeLevel);
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForLocationUpgradeComplete::DeclareDependencies(core::di::DependencySink& d) {
  d("LocationUpgradesModel", LocationUpgradesModel);
  ListeningScenarioAction::DeclareDependencies(d);
}

bool WaitForLocationUpgradeComplete::Reached() const {
  // A level beyond the target counts too: with a target of 3, levels 3 and 4 pass and level 2 does
  // not.
  return LocationUpgradesModel->GetLocationUpgradeCurrentLevel(LocationUpgradeID) >= LocationUpgradeLevel;
}

void WaitForLocationUpgradeComplete::OnDerivedEnter() {
  if (!LocationUpgradesModel) return;
  if (Reached()) return Finish();
  subscriptions_.Listen(LocationUpgradesModel, LocationUpgradesModel->LocationUpgradeComplete(),
                        [this](progress::LocationUpgradeID upgraded) {
                          // The event carries the upgrade's id but no level, so the level is read
                          // again: completing level 2 does not end a wait for level 3.
                          if (upgraded == LocationUpgradeID && Reached()) Done();
                        });
}

}  // namespace scenarios
