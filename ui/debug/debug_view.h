/*
 * Declares the view between the cheat panel's buttons and whoever carries out the cheats. Button
 * references are filled through DeclareFields, OnCreate hooks the private relays to them, and each
 * relay raises one public event. Listeners subscribe to these events and need not know which
 * button was tapped. Three further public buttons have no relay, so their listeners must work with
 * the button itself.
 */
#pragma once

#include <utility>

#include "engine/behaviour.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace ui {

// The cheat panel's buttons: each tap raises its event; the close button and the backdrop both close. The
// three public buttons are connected by the mediator itself.
class DebugView : public engine::Behaviour {
 public:
  // Size of one rating change; the relays supply the sign, so a tap asks for 25 or -25 points.
  static constexpr float RatingPointsStep = 25.f;

  // The events carry no data except the rating one, so the amount or target of a cheat is the
  // listener's decision.
  engine::Event<> CurrencySoftButtonClicked;
  engine::Event<> CurrencyHardButtonClicked;
  engine::Event<> QuestItemsButtonClicked;
  engine::Event<> QuestCooldownButtonClicked;
  engine::Event<> AtticGradeUpButtonClicked;
  engine::Event<> AtticGradeDownButtonClicked;
  engine::Event<> ShopsGradeUpButtonClicked;
  engine::Event<> ShopsGradeDownButtonClicked;
  engine::Event<> EnableAllGUIButtonClicked;
  engine::Event<> UnlockAllButtonClicked;
  engine::Event<> UpgradeAllButtonClicked;
  engine::Event<> DailyUpdateButtonClicked;
  engine::Event<> NextOfferButtonClicked;
  engine::Event<> NextLightCycleButtonClicked;
  engine::Event<> SwitchWeatherButtonClicked;
  engine::Event<> GetAllCollectablesButtonClicked;
  engine::Event<> SkipTutorialButtonClicked;
  engine::Event<> RestartGameButtonClicked;
  // Shared by the add and subtract buttons; a listener tells them apart by the sign of the value.
  engine::Event<float> ChangeRatingPointsButtonClicked;
  // Raised for both _closeButton and _faderButton, so one subscription covers both ways of
  // closing. The view does not hide itself.
  engine::Event<> CloseButtonClicked;

  // From here to _subRatingPointsButton, each reference has a row in Wire's table that ties it to
  // a relay.
  engine::Ref<engine::ui::Button> _currencySoftButton;
  engine::Ref<engine::ui::Button> _currencyHardButton;
  engine::Ref<engine::ui::Button> _questItemsButton;
  engine::Ref<engine::ui::Button> _questCooldownButton;
  engine::Ref<engine::ui::Button> _atticGradeUpButton;
  engine::Ref<engine::ui::Button> _atticGradeDownButton;
  engine::Ref<engine::ui::Button> _shopsGradeUpButton;
  engine::Ref<engine::ui::Button> _shopsGradeDownButton;
  engine::Ref<engine::ui::Button> _enableAllGUiButton;
  engine::Ref<engine::ui::Button> _unlockAllButton;
  engine::Ref<engine::ui::Button> _upgradeAllButton;
  engine::Ref<engine::ui::Button> _dailyUpdateButton;
  engine::Ref<engine::ui::Button> _nextOfferButton;
  engine::Ref<engine::ui::Button> _nextLightCycleButton;
  engine::Ref<engine::ui::Button> _switchWeatherButton;
  engine::Ref<engine::ui::Button> _getAllCollectablesButton;
  engine::Ref<engine::ui::Button> _skipTutorialButton;
  engine::Ref<engine::ui::Button> _restartGameButton;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _addRatingPointsButton;
  engine::Ref<engine::ui::Button> _subRatingPointsButton;
  // These three have no matching event. Code that subscribes to their onClick must also
  // unsubscribe, because OnDestroy disconnects only the buttons in Wire's table.
  engine::Ref<engine::ui::Button> MaxCameraCharge;
  engine::Ref<engine::ui::Button> MinCameraCharge;
  engine::Ref<engine::ui::Button> CloseAllSlotsButton;

 protected:
  // Connects the relays; OnDestroy must stay its mirror image, so that no button keeps a delegate
  // to a destroyed view.
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // Subscribes (or unsubscribes) every private button's relay.
  void Wire(bool connect);

  // The relays share one signature, no argument and no result, which lets Wire keep them in a
  // single table of member pointers.
  void OnSoft() { CurrencySoftButtonClicked.Raise(); }
  void OnHard() { CurrencyHardButtonClicked.Raise(); }
  void OnQuestItems() { QuestItemsButtonClicked.Raise(); }
  void OnQuestCooldown() { QuestCooldownButtonClicked.Raise(); }
  void OnAtticUp() { AtticGradeUpButtonClicked.Raise(); }
  void OnAtticDown() { AtticGradeDownButtonClicked.Raise(); }
  void OnShopsUp() { ShopsGradeUpButtonClicked.Raise(); }
  void OnShopsDown() { ShopsGradeDownButtonClicked.Raise(); }
  void OnEnableAll() { EnableAllGUIButtonClicked.Raise(); }
  void OnUnlockAll() { UnlockAllButtonClicked.Raise(); }
  void OnUpgradeAll() { UpgradeAllButtonClicked.Raise(); }
  void OnDailyUpdate() { DailyUpdateButtonClicked.Raise(); }
  void OnNextOffer() { NextOfferButtonClicked.Raise(); }
  void OnNextLightCycle() { NextLightCycleButtonClicked.Raise(); }
  void OnSwitchWeather() { SwitchWeatherButtonClicked.Raise(); }
  void OnAllCollectables() { GetAllCollectablesButtonClicked.Raise(); }
  void OnSkipTutorial() { SkipTutorialButtonClicked.Raise(); }
  void OnRestart() { RestartGameButtonClicked.Raise(); }
  void OnClose() { CloseButtonClicked.Raise(); }
  // A click brings no value, so this relay and the next add the signed step that the float event
  // needs.
  void OnAddRating() { ChangeRatingPointsButtonClicked.Raise(RatingPointsStep); }
  void OnSubRating() { ChangeRatingPointsButtonClicked.Raise(-RatingPointsStep); }
};

}  // namespace ui
