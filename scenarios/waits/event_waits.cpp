/*
 * Holds waits that end on an event from another part of the game. Dependencies are injected first;
 * OnDerivedEnter then registers a lambda with the inherited subscriptions_, and the lambda calls
 * Done() when the event fits. If the dependency is null nothing is registered, so no event can end
 * the wait. The lambdas capture this, so the subscriptions must not outlive the action.
 */
#include "scenarios/waits/event_waits.h"

#include "attic/i_character_change_mediator.h"
#include "collecting/charge_tools_model.h"
#include "engine/field_binder.h"
#include "progress/i_achievement_mediator.h"
#include "scenarios/enum_field_names.h"
#include "shops/i_shops_manager.h"
#include "ui/hud/hud_mediator.h"

namespace scenarios {

void WaitForAnyDecorShopEnter::DeclareDependencies(core::di::DependencySink& d) {
  d("ShopsManager", ShopsManager);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForAnyDecorShopEnter::OnDerivedEnter() {
  if (!ShopsManager) return;
  subscriptions_.Listen(ShopsManager, ShopsManager->OnShopEnter(), [this](shops::ShopID shop) {
    // Entering another shop leaves the listener in place, and a later visit to one of these two
    // can still end the wait.
    if (shop == shops::ShopID::Photo || shop == shops::ShopID::Garden) Done();
  });
}

void WaitForStoreExitButtonClick::DeclareDependencies(core::di::DependencySink& d) {
  d("HudMediator", HudMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForStoreExitButtonClick::OnDerivedEnter() {
  if (HudMediator) subscriptions_.Listen(HudMediator, HudMediator->ShopExitButtonClicked, [this] { Done(); });
}

void WaitForCharacterChange::DeclareDependencies(core::di::DependencySink& d) {
  d("CharacterChangeMediator", CharacterChangeMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForCharacterChange::OnDerivedEnter() {
  if (CharacterChangeMediator)
    subscriptions_.Listen(CharacterChangeMediator, CharacterChangeMediator->OnCharacterChange(), [this] { Done(); });
}

void WaitForAchievementWindowClose::DeclareDependencies(core::di::DependencySink& d) {
  d("AchievementMediator", AchievementMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForAchievementWindowClose::OnDerivedEnter() {
  if (AchievementMediator) subscriptions_.Listen(AchievementMediator, AchievementMediator->Closed(), [this] { Done(); });
}

void WaitForPlayerChargeToolInRange::DeclareFields(engine::FieldSink& f) {
  f("Tool", Tool, EnumFieldNames<collecting::ToolType>());
  f("QuantityMin", QuantityMin);
  f("QuantityMax", QuantityMax);
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForPlayerChargeToolInRange::DeclareDependencies(core::di::DependencySink& d) {
  d("ChargeToolsModel", ChargeToolsModel);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForPlayerChargeToolInRange::OnDerivedEnter() {
  if (!ChargeToolsModel) return;
  subscriptions_.Listen(ChargeToolsModel, ChargeToolsModel->ChargeUpdated, [this](collecting::ToolType tool, float charge) {
    // Both bounds count: with 1 and 3, an update to 3.0 ends the wait and 3.5 does not. The bounds
    // are widened to float, so a charge of 0.5 is not cut down to 0.
    if (tool == Tool && static_cast<float>(QuantityMin) <= charge && charge <= static_cast<float>(QuantityMax)) Done();
  });
}

}  // namespace scenarios
