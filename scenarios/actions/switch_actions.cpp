/*
 * Each action here makes its one switch on entry and calls Finish within the same call, so a
 * scenario passes through it without waiting. DeclareFields binds the values to apply and
 * DeclareDependencies the services; each override also calls the base version, without which the
 * base's own entries would go undeclared. A null service is skipped without a log line and the
 * action still finishes, so the scenario moves on with nothing switched.
 */
#include "scenarios/actions/switch_actions.h"

#include "app/models/player_model.h"
#include "attic/attic_model.h"
#include "engine/field_binder.h"
#include "progress/unlocks_model.h"
#include "scenarios/enum_field_names.h"
#include "scenarios/quest_scenario_runner.h"
#include "ui/gui_controls_manager.h"

namespace scenarios {

void SetGuiControlState::DeclareFields(engine::FieldSink& f) {
  f("GuiControlID", GuiControlID, EnumFieldNames<ui::GuiControlID>());
  f("ControlState", ControlState);
  ScenarioBaseAction::DeclareFields(f);
}

void SetGuiControlState::DeclareDependencies(core::di::DependencySink& d) {
  d("GuiControlsManager", GuiControlsManager);
  ScenarioBaseAction::DeclareDependencies(d);
}

void SetGuiControlState::OnDerivedEnter() {
  // The switch comes before Finish, so the control already has its new state when the scenario
  // moves on.
  if (GuiControlsManager) GuiControlsManager->SetGuiControlState(GuiControlID, ControlState);
  Finish();
}

void SetInteractiveObjectState::DeclareFields(engine::FieldSink& f) {
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  f("SetActive", SetActive);
  ScenarioBaseAction::DeclareFields(f);
}

void SetInteractiveObjectState::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  ScenarioBaseAction::DeclareDependencies(d);
}

void SetInteractiveObjectState::OnDerivedEnter() {
  // SetActive is handed over as visibility; left at its default, false, it hides the object.
  if (InteractiveObjectsManager) InteractiveObjectsManager->SetIsVisible(InteractiveObjectID, SetActive);
  Finish();
}

void ForceInteractiveObjectClick::DeclareFields(engine::FieldSink& f) {
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  f("IgnoreDistance", IgnoreDistance);
  ScenarioBaseAction::DeclareFields(f);
}

void ForceInteractiveObjectClick::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  ScenarioBaseAction::DeclareDependencies(d);
}

void ForceInteractiveObjectClick::OnDerivedEnter() {
  // Whatever the click sets off synchronously runs while this action is still unfinished.
  if (InteractiveObjectsManager) InteractiveObjectsManager->ForceClick(InteractiveObjectID, IgnoreDistance);
  Finish();
}

void FinishTutorial::DeclareDependencies(core::di::DependencySink& d) {
  d("PlayerModel", PlayerModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void FinishTutorial::OnDerivedEnter() {
  // With an argument, IsTutorialEnabled is the setter.
  if (PlayerModel) PlayerModel->IsTutorialEnabled(false);
  Finish();
}

void EnableRegularWeatherChange::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  ScenarioBaseAction::DeclareDependencies(d);
}

void EnableRegularWeatherChange::OnDerivedEnter() {
  // Either the controller or its game state may be null, and then the flag keeps its value. The
  // action only ever turns the flag on, and it asks for no save itself.
  if (app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr)
    state->RegularWeatherChangeEnabled = true;
  Finish();
}

void ForceCompleteUnlock::DeclareFields(engine::FieldSink& f) {
  f("UnlockID", UnlockID, EnumFieldNames<app::UnlockID>());
  ScenarioBaseAction::DeclareFields(f);
}

void ForceCompleteUnlock::DeclareDependencies(core::di::DependencySink& d) {
  d("UnlocksModel", UnlocksModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void ForceCompleteUnlock::OnDerivedEnter() {
  if (UnlocksModel) UnlocksModel->ForceCompleteUnlock(UnlockID);
  Finish();
}

void UpgradeAtticToNextLevel::DeclareDependencies(core::di::DependencySink& d) {
  d("AtticModel", AtticModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void UpgradeAtticToNextLevel::OnDerivedEnter() {
  // No target level is passed, so entering this action twice asks for two upgrades.
  if (AtticModel) AtticModel->UpgradeToNextLevel();
  Finish();
}

void GiveScenarioToPlayer::DeclareFields(engine::FieldSink& f) {
  f("ScenarioName", ScenarioName);
  ScenarioBaseAction::DeclareFields(f);
}

void GiveScenarioToPlayer::OnDerivedEnter() {
  // The runner is a member of the base class, which is why this action declares no dependency of
  // its own. The name is passed on as written, with no check for an empty one.
  if (QuestScenarioRunner) QuestScenarioRunner->ScenarioSendsStartAnotherEvent(ScenarioName);
  Finish();
}

}  // namespace scenarios
