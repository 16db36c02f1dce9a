/*
 * Exposes the cheat panel's button references by name and turns their clicks into the view's own
 * events. Creation and destruction both run Wire over one table, first to connect and then to
 * disconnect. A tap therefore goes from a button's onClick through a private relay to a public
 * event, and the view itself holds no cheat logic.
 */
#include "ui/debug/debug_view.h"

#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"

namespace ui {

// Each string is the key its reference is bound under, so key and member change together. The odd
// capitals in _enableAllGUiButton are part of the key.
void DebugView::DeclareFields(engine::FieldSink& f) {
  f("_currencySoftButton", _currencySoftButton);
  f("_currencyHardButton", _currencyHardButton);
  f("_questItemsButton", _questItemsButton);
  f("_questCooldownButton", _questCooldownButton);
  f("_atticGradeUpButton", _atticGradeUpButton);
  f("_atticGradeDownButton", _atticGradeDownButton);
  f("_shopsGradeUpButton", _shopsGradeUpButton);
  f("_shopsGradeDownButton", _shopsGradeDownButton);
  f("_enableAllGUiButton", _enableAllGUiButton);
  f("_unlockAllButton", _unlockAllButton);
  f("_upgradeAllButton", _upgradeAllButton);
  f("_dailyUpdateButton", _dailyUpdateButton);
  f("_nextOfferButton", _nextOfferButton);
  f("_nextLightCycleButton", _nextLightCycleButton);
  f("_switchWeatherButton", _switchWeatherButton);
  f("_getAllCollectablesButton", _getAllCollectablesButton);
  f("_skipTutorialButton", _skipTutorialButton);
  f("_restartGameButton", _restartGameButton);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_addRatingPointsButton", _addRatingPointsButton);
  f("_subRatingPointsButton", _subRatingPointsButton);
  // This reference and the next two are bound here but have no row in Wire, so their clicks raise
  // no event of this view.
  f("MaxCameraCharge", MaxCameraCharge);
  f("MinCameraCharge", MinCameraCharge);
  f("CloseAllSlotsButton", CloseAllSlotsButton);
  engine::Behaviour::DeclareFields(f);
}

void DebugView::OnCreate() { Wire(true); }
void DebugView::OnDestroy() { Wire(false); }

void DebugView::Wire(bool connect) {
  using V = DebugView;
  // Rows point at the reference members, which are read when Wire runs. A new private button needs
  // a row here as well as a key in DeclareFields, or its taps go nowhere.
  const std::pair<engine::Ref<engine::ui::Button>*, void (V::*)()> relays[] = {
      {&_currencySoftButton, &V::OnSoft},          {&_currencyHardButton, &V::OnHard},
      {&_questItemsButton, &V::OnQuestItems},      {&_questCooldownButton, &V::OnQuestCooldown},
      {&_atticGradeUpButton, &V::OnAtticUp},       {&_atticGradeDownButton, &V::OnAtticDown},
      {&_shopsGradeUpButton, &V::OnShopsUp},       {&_shopsGradeDownButton, &V::OnShopsDown},
      {&_enableAllGUiButton, &V::OnEnableAll},     {&_unlockAllButton, &V::OnUnlockAll},
      {&_upgradeAllButton, &V::OnUpgradeAll},      {&_dailyUpdateButton, &V::OnDailyUpdate},
      {&_nextOfferButton, &V::OnNextOffer},        {&_nextLightCycleButton, &V::OnNextLightCycle},
      {&_switchWeatherButton, &V::OnSwitchWeather}, {&_getAllCollectablesButton, &V::OnAllCollectables},
      {&_skipTutorialButton, &V::OnSkipTutorial},  {&_restartGameButton, &V::OnRestart},
      {&_closeButton, &V::OnClose},                {&_faderButton, &V::OnClose},
      {&_addRatingPointsButton, &V::OnAddRating},  {&_subRatingPointsButton, &V::OnSubRating},
  };
  const engine::EventWiring wire(connect);
  // Disconnecting builds the delegate again from the same object and relay, so both passes must
  // see the same pairs.
  for (const auto& [button, relay] : relays)
    wire(*button, &engine::ui::Button::onClick, engine::MakeDelegate(this, relay));
}

}  // namespace ui
