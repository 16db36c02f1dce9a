/*
 * Fills the unlock window for the area whose number the registry's IntTemp holds, and passes the
 * player's start, skip and completion on to UnlocksModel. Enabling the view runs Build and then
 * Show, which resets the window and reveals the parts that fit the record's state. During a wait
 * Update keeps the bar, time and skip price current and rebuilds the window when the model reports
 * Finished. Payment and timing belong to the model; the view only reads the state back after each
 * action.
 */
#include "progress/windows/unlock_main_view.h"

#include <string>

#include "app/scenes/time_to_string_converter.h"
#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"
#include "progress/windows/unlock_window_parts.h"
#include "ui/localize.h"

namespace progress {

using Parts = UnlockWindowParts;

// Each string is the key its field is bound under and does not follow a rename of the C++ member.
void UnlockMainView::DeclareFields(engine::FieldSink& f) {
  f("_unlockNameLabel", _unlockNameLabel);
  f("_mainTexture", _mainTexture);
  f("_progressBarPanel", _progressBarPanel);
  f("_progressBar", _progressBar);
  f("_progressTimeLeftLabel", _progressTimeLeftLabel);
  f("_skipWaitingButton", _skipWaitingButton);
  f("_skipWaitingPriceLabel", _skipWaitingPriceLabel);
  f("_unlockInfoPanel", _unlockInfoPanel);
  f("_requirementSlots", _requirementSlots);
  f("_requirementButtons", _requirementButtons);
  f("_unlockStartButton", _unlockStartButton);
  f("_requirementTimeLabel", _requirementTimeLabel);
  f("_requirementCurrencySoftTexture", _requirementCurrencySoftTexture);
  f("_requirementCurrencySoftLabel", _requirementCurrencySoftLabel);
  f("_unlockCompleteButton", _unlockCompleteButton);
  f("_disabledUnlockStartButton", _disabledUnlockStartButton);
  f("_disabledRequirementTimeLabel", _disabledRequirementTimeLabel);
  f("_disabledRequirementCurrencySoftTexture", _disabledRequirementCurrencySoftTexture);
  f("_disabledRequirementCurrencySoftLabel", _disabledRequirementCurrencySoftLabel);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  core::di::SceneObject::DeclareFields(f);
}

void UnlockMainView::DeclareDependencies(core::di::DependencySink& d) {
  d("UnlocksModel", UnlocksModel);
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

// Runs at every activation, so a reopened window shows the state of that moment and not the one it
// was closed with.
void UnlockMainView::OnEnable() {
  core::di::SceneObject::OnEnable();
  Build();
}

void UnlockMainView::OnStart() { Listen(true); }

void UnlockMainView::OnDestroy() { Listen(false); }

// Called with true at start and false at destroy. The flag lets only a real change through, so no
// button gets a handler twice and none is removed that was not added.
void UnlockMainView::Listen(bool subscribe) {
  if (subscribe == _listening) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  for (const auto* button : {&_closeButton, &_faderButton})
    wire(*button, &engine::ui::Button::onClick, engine::MakeDelegate(this, &UnlockMainView::OnClose));
  wire(_unlockStartButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &UnlockMainView::OnUnlockStartButtonClick));
  wire(_skipWaitingButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &UnlockMainView::OnSkipWaitingButtonClick));
  wire(_unlockCompleteButton, &engine::ui::Button::onClick,
       engine::MakeDelegate(this, &UnlockMainView::OnUnlockCompleteButtonClick));
  Parts::WireRequirementButtons(wire, _requirementButtons, _requirementHandlers, this,
                                &UnlockMainView::OnRequirementButtonClick);
}

// An id of 0, also used when there is no registry, means nothing was chosen: the window keeps its
// former content, but its wait is no longer refreshed.
void UnlockMainView::Build() {
  _isProgressing = false;
  const int id = GuiRoot ? GuiRoot->IntTemp() : 0;
  if (id == 0) return;
  Show(static_cast<app::UnlockID>(id));
}

// Can be called in any state and again for the same unlock. The id and data are replaced only once
// both the design data and the model are found, so the click handlers never see an id without its
// data.
void UnlockMainView::Show(app::UnlockID id) {
  _isProgressing = false;
  const app::LocationUnlockDefinition* data = UnlocksDB ? UnlocksDB->GetLocationUnlockData(id) : nullptr;
  if (!data || !UnlocksModel) return;
  _unlockData = data;
  _unlockID = id;
  if (auto* label = _unlockNameLabel.Get()) label->SetText(ui::Localize(data->Name));
  // Clears all state-dependent parts, as the switch below only turns parts on. For a Complete
  // unlock, which includes one without a record, just the name and picture remain.
  engine::SetActive(_unlockStartButton, false);
  engine::SetActive(_disabledUnlockStartButton, false);
  engine::SetActive(_unlockCompleteButton, false);
  if (auto* complete = _unlockCompleteButton.Get()) complete->SetInteractable(false);
  engine::SetActive(_progressBarPanel, false);
  engine::SetActive(_skipWaitingButton, false);
  engine::SetActive(_unlockInfoPanel, false);
  Parts::ShowPrice(_requirementCurrencySoftTexture, _requirementCurrencySoftLabel.Get(), 0);
  Parts::ShowPrice(_disabledRequirementCurrencySoftTexture, _disabledRequirementCurrencySoftLabel.Get(), 0);
  Parts::HideSlots(_requirementSlots);
  collecting::ShowAtlasSprite(_mainTexture.Get(), AtlasHolder.get(), data->TextureName);
  switch (UnlocksModel->GetUnlockState(id)) {
    case UnlockState::Available: ShowAvailable(*data); break;
    case UnlockState::InProgress:
      engine::SetActive(_progressBarPanel, true);
      engine::SetActive(_skipWaitingButton, true);
      // Set before RefreshWait, which needs the designed length to place the time left on the bar.
      _progressTotalSeconds = static_cast<float>(Parts::WaitSeconds(data->TimeInMins));
      _isProgressing = true;
      RefreshWait();
      break;
    case UnlockState::Finished:
      engine::SetActive(_unlockCompleteButton, true);
      if (auto* complete = _unlockCompleteButton.Get()) complete->SetInteractable(true);
      break;
    case UnlockState::Complete: break;
  }
}

// Chooses between the live and the greyed start, both with time and price, and shows the required
// cards in either case. The info panel is visible in this state only, since Show hides it
// beforehand.
void UnlockMainView::ShowAvailable(const app::LocationUnlockDefinition& data) {
  // Also false while another unlock waits: the greyed start then shows what this one would cost.
  const bool held = UnlocksModel->CheckIfHasEnoughCollectables(data.ID);
  const std::string time = app::TimeToStringConverter::SecondsToString(Parts::WaitSeconds(data.TimeInMins));
  if (held) {
    engine::SetActive(_unlockStartButton, true);
    if (auto* label = _requirementTimeLabel.Get()) label->SetText(time);
    Parts::ShowPrice(_requirementCurrencySoftTexture, _requirementCurrencySoftLabel.Get(), data.CurrencySoft);
  } else {
    engine::SetActive(_disabledUnlockStartButton, true);
    if (auto* label = _disabledRequirementTimeLabel.Get()) label->SetText(time);
    Parts::ShowPrice(_disabledRequirementCurrencySoftTexture, _disabledRequirementCurrencySoftLabel.Get(),
                     data.CurrencySoft);
  }
  engine::SetActive(_unlockInfoPanel, true);
  engine::SetActive(_unlockNameLabel, true);
  Parts::ShowSlots(_requirementSlots, data.Requirements, PlayerItemsModel.get(), CollectableGroupsDB.get(),
                   ItemsDatabase.get(), AtlasHolder.get());
  if (auto* start = _unlockStartButton.Get()) start->SetInteractable(held);
}

// The time left may already be 0 or negative here, when the moment has passed but the record has
// not yet turned Finished. Callers make sure the model exists.
void UnlockMainView::RefreshWait() {
  Parts::ShowWait(_progressBar.Get(), _progressTimeLeftLabel.Get(), _skipWaitingPriceLabel.Get(), _progressTotalSeconds,
                  UnlocksModel->GetUnlockSecondsTillFinish(_unlockID));
}

// Polls the record's state rather than following UnlockFinished, which the model raises just
// before the record turns Finished; a rebuild from that event would still find the wait running.
// Show resets _isProgressing, so the rebuild is done once.
void UnlockMainView::Update() {
  if (!_isProgressing || !UnlocksModel) return;
  switch (UnlocksModel->GetUnlockState(_unlockID)) {
    case UnlockState::InProgress: RefreshWait(); break;
    case UnlockState::Finished: Show(_unlockID); break;
    default: break;
  }
}

// Unlike the upgrade window, this has no check of its own for another waiting unlock: both of the
// model's requirement checks answer false while one waits or awaits completion.
void UnlockMainView::OnUnlockStartButtonClick() {
  if (!_unlockData || !UnlocksModel) return;
  if (!UnlocksModel->CheckIfHasEnoughCurrency(_unlockID)) {
    if (AllertHelper) AllertHelper->ShowAllertToBank(app::CurrencyType::Soft);
    return;
  }
  UnlocksModel->StartUnlock(_unlockID);
  // Reads the new state back: normally the running wait, but for a wait of 0 minutes the record is
  // already Finished and the completion button appears at once.
  Show(_unlockID);
}

// The action copies the shared pointer and the id, so it stays valid without the view and still
// means this unlock if the window has moved on to another. Without an immediate rebuild, Update
// notices the finished wait while the window is open.
void UnlockMainView::OnSkipWaitingButtonClick() {
  if (!_unlockData || !UnlocksModel) return;
  // The answer may come after the window closed: the action holds the model, not the view.
  if (Parts::AskSkip(UnlocksModel->GetUnlockSecondsTillFinish(_unlockID), CurrencyModel.get(), AllertHelper.get(),
                     [model = UnlocksModel, id = _unlockID] { model->SkipUnlockWaiting(id); }))
    Show(_unlockID);
}

// The completion goes to the model before the close event, whose subscriber, the mediator, hides
// the window and gives back the currency panel.
void UnlockMainView::OnUnlockCompleteButtonClick() {
  if (!_unlockData || !UnlocksModel) return;
  UnlocksModel->CompleteUnlock(_unlockID);
  CloseButtonClick.Raise();
}

// Slots and buttons are matched by position, so the two bound lists must have the same order.
void UnlockMainView::OnRequirementButtonClick(std::size_t index) {
  Parts::OpenRequirementInfo(_requirementSlots, index, _collectableInfo, Container.get());
}

}  // namespace progress
