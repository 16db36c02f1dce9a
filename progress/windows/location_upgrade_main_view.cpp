/*
 * Fills the upgrade window for the upgrade whose number the registry's IntTemp holds, and turns
 * its button clicks into calls on LocationUpgradesModel. Activation leads through OnEnable and
 * Build to Show, which blanks every state-dependent part and then lights up those of the current
 * state. While a wait is shown, Update polls the model each time it runs and calls Show again once
 * the record is Finished. The click handlers act on the upgrade last shown, so they do nothing
 * until a Show has succeeded. Progress itself lives in the model; the view keeps only the id, the
 * design data and the length of the wait.
 */
#include "progress/windows/location_upgrade_main_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/scenes/time_to_string_converter.h"
#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"
#include "progress/windows/unlock_window_parts.h"
#include "ui/localize.h"

namespace progress {

using Parts = UnlockWindowParts;

// The strings are keys separate from the C++ names: renaming a member leaves its key as it was,
// and changing a string changes what the field is bound by.
void LocationUpgradeMainView::DeclareFields(engine::FieldSink& f) {
  f("_locationUpgradeNameLabel", _locationUpgradeNameLabel);
  f("_mainTexture", _mainTexture);
  f("_progressBarPanel", _progressBarPanel);
  f("_progressBar", _progressBar);
  f("_progressTimeLeftLabel", _progressTimeLeftLabel);
  f("_skipWaitingButton", _skipWaitingButton);
  f("_skipWaitingPriceLabel", _skipWaitingPriceLabel);
  f("_requirementSlots", _requirementSlots);
  f("_requirementButtons", _requirementButtons);
  f("_locationUpgradeStartButton", _locationUpgradeStartButton);
  f("_requirementTimeLabel", _requirementTimeLabel);
  f("_requirementCurrencySoftTexture", _requirementCurrencySoftTexture);
  f("_requirementCurrencySoftLabel", _requirementCurrencySoftLabel);
  f("_locationUpgradeCompleteButton", _locationUpgradeCompleteButton);
  f("_radialProgress", _radialProgress);
  f("_disabledUnlockStartButton", _disabledUnlockStartButton);
  f("_disabledRequirementTimeLabel", _disabledRequirementTimeLabel);
  f("_disabledRequirementCurrencySoftTexture", _disabledRequirementCurrencySoftTexture);
  f("_disabledRequirementCurrencySoftLabel", _disabledRequirementCurrencySoftLabel);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  core::di::SceneObject::DeclareFields(f);
}

void LocationUpgradeMainView::DeclareDependencies(core::di::DependencySink& d) {
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("UnlocksDB", UnlocksDB);
  d("PlayerItemsModel", PlayerItemsModel);
  d("ItemsDatabase", ItemsDatabase);
  d("AtlasHolder", AtlasHolder);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("GuiRoot", GuiRoot);
  d("AllertHelper", AllertHelper);
  d("CurrencyModel", CurrencyModel);
  d("Container", Container);
  core::di::SceneObject::DeclareDependencies(d);
}

// The mediator opens a closed window just by activating its node, so this call is what fills it.
// IntTemp must therefore be set before the activation. For a window already open the mediator
// calls Build itself, as no new enable happens.
void LocationUpgradeMainView::OnEnable() {
  core::di::SceneObject::OnEnable();
  Build();
}

// Subscriptions last from start to destroy, not from enable to disable, so hiding and reopening
// the window neither drops nor doubles them.
void LocationUpgradeMainView::OnStart() { Listen(true); }

void LocationUpgradeMainView::OnDestroy() { Listen(false); }

// One routine both adds and removes the handlers, so the two lists cannot drift apart. The
// _listening flag makes a repeated call harmless, as well as a destroy without an earlier start.
void LocationUpgradeMainView::Listen(bool subscribe) {
  if (subscribe == _listening) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  for (const auto* button : {&_closeButton, &_faderButton})
    wire(*button, &engine::ui::Button::onClick, engine::MakeDelegate(this, &LocationUpgradeMainView::OnClose));
  wire(_locationUpgradeStartButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &LocationUpgradeMainView::OnLocationUpgradeStartButtonClick));
  wire(_skipWaitingButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &LocationUpgradeMainView::OnSkipWaitingButtonClick));
  wire(_locationUpgradeCompleteButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &LocationUpgradeMainView::OnLocationUpgradeCompleteButtonClick));
  // The handlers carry a button index each and are kept in a member, so they outlive this call and
  // are at hand again when the wiring is undone.
  Parts::WireRequirementButtons(wire, _requirementButtons, _requirementHandlers, this,
                                &LocationUpgradeMainView::OnRequirementButtonClick);
}

// Entry 0 is the unbuilt starting level, so the divisor is one less than the entry count: level 2
// of 5 entries gives 2 / 4 = 0.5, and level 4 gives 1. One entry or none would divide by zero or
// wrap the unsigned subtraction, hence the early return. The clamp catches levels outside the
// entries.
float LocationUpgradeMainView::LevelGauge(std::int32_t level, std::size_t entries) {
  if (entries <= 1) return 1.f;
  return std::clamp(static_cast<float>(level) / static_cast<float>(entries - 1), 0.f, 1.f);
}

// Reads _locationUpgradeID and _locationUpgradeData, so both must be set first. With 4 entries,
// level 2 yields entry 3 and level 3 yields null. The sum is made in 64 bits so that the largest
// 32-bit level cannot overflow, and entry 0 is never returned. The pointer refers into the design
// data and is not owned.
const app::LocationUpgradeLevelDefinition* LocationUpgradeMainView::NextLevel() const {
  if (!_locationUpgradeData || !LocationUpgradesModel) return nullptr;
  const std::int64_t next =
      static_cast<std::int64_t>(LocationUpgradesModel->GetLocationUpgradeCurrentLevel(_locationUpgradeID)) + 1;
  const auto& levels = _locationUpgradeData->UpgradeLevels;
  return next >= 1 && next < static_cast<std::int64_t>(levels.size()) ? &levels[static_cast<std::size_t>(next)]
                                                                      : nullptr;
}

void LocationUpgradeMainView::Build() {
  _isProgressing = false;
  const int id = GuiRoot ? GuiRoot->IntTemp() : 0;
  if (id == 0) return;
  Show(static_cast<LocationUpgradeID>(id));
}

// Rebuilds the whole window from the model, so it can be called after any change of state. The
// wait flag drops before the checks: if the design data or model is missing, the old look stays
// but Update no longer refreshes it.
void LocationUpgradeMainView::Show(LocationUpgradeID id) {
  _isProgressing = false;
  const app::LocationUpgradeDefinition* data = UnlocksDB ? UnlocksDB->GetLocationUpgradeData(id) : nullptr;
  if (!data || !LocationUpgradesModel) return;
  _locationUpgradeData = data;
  _locationUpgradeID = id;
  if (auto* label = _locationUpgradeNameLabel.Get()) label->SetText(ui::Localize(data->Name));
  // Everything that depends on the state is switched off first, because the branches below only
  // switch parts on. Without this, parts of the previous state or upgrade would stay visible.
  engine::SetActive(_locationUpgradeStartButton, false);
  engine::SetActive(_disabledUnlockStartButton, false);
  engine::SetActive(_locationUpgradeCompleteButton, false);
  if (auto* complete = _locationUpgradeCompleteButton.Get()) complete->SetInteractable(false);
  engine::SetActive(_progressBarPanel, false);
  engine::SetActive(_skipWaitingButton, false);
  Parts::ShowPrice(_requirementCurrencySoftTexture, _requirementCurrencySoftLabel.Get(), 0);
  Parts::ShowPrice(_disabledRequirementCurrencySoftTexture, _disabledRequirementCurrencySoftLabel.Get(), 0);
  Parts::HideSlots(_requirementSlots);
  const LocationUpgradeState state = LocationUpgradesModel->GetLocationUpgradeState(id);
  // Must come after the id and data were stored above, since NextLevel works from those members.
  const app::LocationUpgradeLevelDefinition* next = NextLevel();
  // Without a next level entry there is nothing to build: the complete look, whatever the record says.
  const bool complete = state == LocationUpgradeState::Complete || !next;
  if (auto* gauge = _radialProgress.Get())
    gauge->SetFillAmount(
        complete ? 1.f
                 : LevelGauge(LocationUpgradesModel->GetLocationUpgradeCurrentLevel(id), data->UpgradeLevels.size()));
  collecting::ShowAtlasSprite(_mainTexture.Get(), AtlasHolder.get(), data->TextureName);
  // Past this return next is known to be non-null, which the dereferences in the switch rely on.
  if (complete) return;
  switch (state) {
    case LocationUpgradeState::Ready: ShowReady(*next); break;
    case LocationUpgradeState::InProgress:
      engine::SetActive(_progressBarPanel, true);
      engine::SetActive(_skipWaitingButton, true);
      // The full length comes from the design data of the level being built and must be set before
      // RefreshWait, which measures the time left against it.
      _progressTotalSeconds = static_cast<float>(Parts::WaitSeconds(next->TimeInMins));
      _isProgressing = true;
      RefreshWait();
      break;
    case LocationUpgradeState::Finished:
      engine::SetActive(_locationUpgradeCompleteButton, true);
      if (auto* button = _locationUpgradeCompleteButton.Get()) button->SetInteractable(true);
      break;
    case LocationUpgradeState::Complete: break;
  }
}

// Fills one of two twin sets of controls, the live start or the greyed one, with the same time and
// price. Only the cards decide which; a lack of money is answered at the click, with the way to
// the bank.
void LocationUpgradeMainView::ShowReady(const app::LocationUpgradeLevelDefinition& next) {
  const bool held = LocationUpgradesModel->CheckIfHasEnoughCollectables(_locationUpgradeID);
  const std::string time = app::TimeToStringConverter::SecondsToString(Parts::WaitSeconds(next.TimeInMins));
  if (held) {
    engine::SetActive(_locationUpgradeStartButton, true);
    if (auto* label = _requirementTimeLabel.Get()) label->SetText(time);
    Parts::ShowPrice(_requirementCurrencySoftTexture, _requirementCurrencySoftLabel.Get(), next.CurrencySoft);
  } else {
    engine::SetActive(_disabledUnlockStartButton, true);
    if (auto* label = _disabledRequirementTimeLabel.Get()) label->SetText(time);
    Parts::ShowPrice(_disabledRequirementCurrencySoftTexture, _disabledRequirementCurrencySoftLabel.Get(),
                     next.CurrencySoft);
  }
  engine::SetActive(_locationUpgradeNameLabel, true);
  Parts::ShowSlots(_requirementSlots, next.Requirements, PlayerItemsModel.get(), CollectableGroupsDB.get(),
                   ItemsDatabase.get(), AtlasHolder.get());
  if (auto* start = _locationUpgradeStartButton.Get()) start->SetInteractable(held);
}

void LocationUpgradeMainView::RefreshWait() {
  Parts::ShowWait(_progressBar.Get(), _progressTimeLeftLabel.Get(), _skipWaitingPriceLabel.Get(), _progressTotalSeconds,
                  LocationUpgradesModel->GetLocationUpgradeSecondsTillFinish(_locationUpgradeID));
}

// Watches the state instead of an event, so a wait ended by time or by a skip is noticed the same
// way. Show clears _isProgressing, so the switch to the completion look happens once.
void LocationUpgradeMainView::Update() {
  if (!_isProgressing || !LocationUpgradesModel) return;
  switch (LocationUpgradesModel->GetLocationUpgradeState(_locationUpgradeID)) {
    case LocationUpgradeState::InProgress: RefreshWait(); break;
    case LocationUpgradeState::Finished: Show(_locationUpgradeID); break;
    default: break;
  }
}

// Finished counts as well, because such an upgrade still awaits its completion. Null records are
// passed over. The caller must have checked the model for null.
bool LocationUpgradeMainView::AnyUpgradeWaiting() const {
  for (const auto& record : LocationUpgradesModel->GetLocationUpgradeStates())
    if (record && (record->LocationUpgradeState == LocationUpgradeState::InProgress ||
                   record->LocationUpgradeState == LocationUpgradeState::Finished))
      return true;
  return false;
}

// Money is checked before the other waiting upgrades, so a player lacking both sees the bank
// alert. The Show at the end reads the state afresh and thus displays whatever the start led to.
void LocationUpgradeMainView::OnLocationUpgradeStartButtonClick() {
  if (!_locationUpgradeData || !LocationUpgradesModel) return;
  if (!LocationUpgradesModel->CheckIfHasEnoughCurrency(_locationUpgradeID)) {
    if (AllertHelper) AllertHelper->ShowAllertToBank(app::CurrencyType::Soft);
    return;
  }
  if (AnyUpgradeWaiting()) {
    if (AllertHelper) AllertHelper->ShowSimpleAllert(ui::Localize(kUpgradeInProgressText));
    return;
  }
  LocationUpgradesModel->StartLocationUpgrade(_locationUpgradeID);
  Show(_locationUpgradeID);
}

// The window is rebuilt here only if AskSkip returns true. A skip carried out later, while the
// window is still open, is picked up by Update.
void LocationUpgradeMainView::OnSkipWaitingButtonClick() {
  if (!_locationUpgradeData || !LocationUpgradesModel) return;
  // The answer may come after the window closed: the action holds the model, not the view.
  auto skip = [model = LocationUpgradesModel, id = _locationUpgradeID] { model->SkipLocationUpgradeWaiting(id); };
  if (Parts::AskSkip(LocationUpgradesModel->GetLocationUpgradeSecondsTillFinish(_locationUpgradeID),
                     CurrencyModel.get(), AllertHelper.get(), std::move(skip)))
    Show(_locationUpgradeID);
}

// The model is told first, then the window closes through the same event as the close button,
// which the mediator answers with Hide.
void LocationUpgradeMainView::OnLocationUpgradeCompleteButtonClick() {
  if (!_locationUpgradeData || !LocationUpgradesModel) return;
  LocationUpgradesModel->CompleteLocationUpgrade(_locationUpgradeID);
  CloseButtonClick.Raise();
}

// The index is the button's place in _requirementButtons and is used on _requirementSlots, so both
// lists must keep the same order.
void LocationUpgradeMainView::OnRequirementButtonClick(std::size_t index) {
  Parts::OpenRequirementInfo(_requirementSlots, index, _collectableInfo, Container.get());
}

}  // namespace progress
