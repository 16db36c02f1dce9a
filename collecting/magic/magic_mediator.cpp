/*
 * Moves each spell through available, active and cooldown, using one SpellData entry per type and
 * the saved cast records. Injection checks the definitions and subscribes; OnViewLoaded then fills
 * the entries, restores the records and announces what still runs. A tap or a map teleport leads
 * to StartSpellActivation, the video's end to ApplyMagicEffect, and from there HandleSpellsStates
 * advances the state as StartingTime and WaitingTime run out. activationPending_ spans the message
 * and the video, so one activation runs at a time and _currentSpell tells the callbacks which
 * spell it is.
 */
#include "collecting/magic/magic_mediator.h"

#include <algorithm>
#include <set>

#include "app/definitions/project_settings_db.h"
#include "app/state/game_state.h"
#include "collecting/magic/magic_data_check.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/phone/i_mobile_mediator.h"
#include "world/map/i_map_mediator.h"

namespace collecting {
namespace {

// Only cooldowns are compared with this, since UpdateTimerView writes a time left for a cooldown
// but not for an active spell. 3600 passes; 3601 is logged, and the spell is set up all the same.
constexpr std::int32_t kMagicMediatorLongestTimerSeconds = 3600;

// A saved record can hold a number that matches no spell; such a value has no enum name.
bool IsKnownSpell(SpellType type) { return !core::EnumName(type).empty(); }

}  // namespace

MagicMediator::~MagicMediator() { *alive_ = false; }

void MagicMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("HudMediator", HudMediator);
  d("SaveController", SaveController);
  d("MagicDB", MagicDB);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("VideoCamera", VideoCamera);
  d("GuiControlsManager", GuiControlsManager);
  d("DialogMediator", DialogMediator);
  d("SpellFactory", SpellFactory);
  d("CurrencyModel", CurrencyModel);
  d("AllertHelper", AllertHelper);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void MagicMediator::OnInjected() {
  // Faults are logged and their count is ignored: a bad definition does not stop the other spells.
  if (MagicDB) MagicDataCheck::Spells(*MagicDB);
  if (HudMediator) HudMediator->Loaded() += engine::MakeDelegate(this, &MagicMediator::OnViewLoaded);
  // A null map is allowed here; OnSpellButtonClick then refuses the teleport tap.
  map_ = Container ? Container->TryResolve<world::IMapMediator>() : nullptr;
  if (map_) map_->OnTeleportInvoked() += engine::MakeDelegate(this, &MagicMediator::OnTeleportInvoked);
}

core::DateTime MagicMediator::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime();
}

double MagicMediator::SecondsSince(core::DateTime start) const { return (Now() - start).TotalSeconds(); }

MagicView* MagicMediator::MagicView() const {
  // The type is written with its namespace because inside this class the plain name MagicView
  // means this method.
  if (collecting::MagicView* view = view_.Get()) return view;
  engine::Node* panel = HudMediator ? HudMediator->MagicView() : nullptr;
  return panel ? panel->GetComponent<collecting::MagicView>() : nullptr;
}

// Null until InitSpells has filled the map, so taps and teleports that come before the HUD is
// loaded are ignored.
const SpellData* MagicMediator::Data(SpellType type) const {
  auto it = _spellDatas.find(type);
  return it == _spellDatas.end() ? nullptr : &it->second;
}

void MagicMediator::OnViewLoaded() {
  // A second load signal would connect the panel's handlers twice, and InitSpells would reset
  // spells that are running.
  if (viewLoaded_) return;
  viewLoaded_ = true;
  collecting::MagicView* view = MagicView();
  if (view) {
    view_ = engine::Ref<collecting::MagicView>::FromThis(view);
    using M = MagicMediator;
    view->OnSpellButtonClick += engine::MakeDelegate(this, &M::OnSpellButtonClick);
    view->OnSkipCoolDownClick += engine::MakeDelegate(this, &M::OnSkipCoolDownClick);
    view->OnUpdate += engine::MakeDelegate(this, &M::HandleSpellsStates);
  } else {
    // The targets still hear the restore, or the weather and the light phase would wait for it forever.
    engine::Log::Error("[MagicMediator] The HUD has no magic panel: no spell can be cast");
  }
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _activeSpells = state ? &state->SpellsList : nullptr;
  InitGuiButtons();
  // Must come before the restore: it resets every entry to a fresh SpellData and would wipe the
  // restored states if run after it.
  InitSpells();
  InvokeActiveSpells();
}

void MagicMediator::InitGuiButtons() {
  collecting::MagicView* view = MagicView();
  if (!GuiControlsManager || !view) return;
  for (ui::GuiControlID id : core::EnumValues<ui::GuiControlID>())
    view->UpdateButtonGuiState(id, GuiControlsManager->GetGuiControlState(id));
  GuiControlsManager->StateUpdated() += engine::MakeDelegate(this, &MagicMediator::OnGuiStateUpdate);
}

void MagicMediator::OnGuiStateUpdate(ui::GuiControlID id, bool state) {
  if (collecting::MagicView* view = MagicView()) view->UpdateButtonGuiState(id, state);
}

void MagicMediator::InitSpells() {
  for (SpellType type : core::EnumValues<SpellType>()) {
    _spellDatas[type] = SpellData{};
    UpdateSkipCoolDownState(type, false);
    // A null controller is kept in the map; CanCast then turns the spell down before any message
    // or video.
    _spellControllers[type] = SpellFactory ? SpellFactory->GetControllerByType(type) : nullptr;
    UpdateTimerView(type);
    const app::MagicDef* def = MagicDB ? MagicDB->GetSpell(type) : nullptr;
    if (!def) {
      engine::Log::Error("[MagicMediator] No definition for " + core::EnumToString(type));
      continue;
    }
    if (def->TimeRechage > kMagicMediatorLongestTimerSeconds)
      engine::Log::Error("Spell timer represents minutes and seconds only. " + core::EnumToString(type) +
                         " recharging time will cause a bug.");
  }
}

SpellState MagicMediator::DefineStateByStartTime(core::DateTime start, const app::MagicDef& def) {
  // With 30 seconds active and 60 of cooldown, 30 seconds elapsed is still active, 31 to 90 is
  // cooldown and 91 is available. At an exact boundary the next tick moves the state on, since
  // IsTimerFinished accepts equality.
  const double elapsed = SecondsSince(start);
  if (elapsed <= def.TimeActions) return SpellState::IsActive;
  if (elapsed <= static_cast<double>(def.TimeActions) + def.TimeRechage) return SpellState::InCoolDown;
  return SpellState::IsAvailable;
}

void MagicMediator::InvokeActiveSpells() {
  // Holds only the spells whose effect still runs. One that ran out while the game was closed goes
  // straight to cooldown or available and is left out.
  std::map<SpellType, SpellEffect> active;
  std::set<SpellType> seen;
  if (_activeSpells) {
    for (const auto& record : *_activeSpells) {
      if (!record) continue;
      const SpellType type = record->SpellType;
      const std::string name = core::EnumToString(type);
      if (!IsKnownSpell(type)) {
        engine::Log::Warning("[MagicMediator] A saved spell of unknown type " + name + " is skipped");
        continue;
      }
      // The first record of a type wins; a later one would overwrite the state already restored.
      if (!seen.insert(type).second) {
        engine::Log::Warning("[MagicMediator] A second saved record of " + name + " is ignored");
        continue;
      }
      const app::MagicDef* def = MagicDB ? MagicDB->GetSpell(type) : nullptr;
      if (!def) continue;
      SpellData& data = _spellDatas[type];
      data.SpellState = DefineStateByStartTime(record->SpellStart, *def);
      switch (data.SpellState) {
        case SpellState::IsActive:
          data.StartingTime = record->SpellStart;
          data.WaitingTime = def->TimeActions;
          active[type] = record->LastAppliedEffect;
          break;
        case SpellState::InCoolDown:
          // The cooldown is counted from the moment the effect was due to end, not from the
          // restart. A cast at 12:00:00 with 30 active seconds gets a cooldown that began at
          // 12:00:30.
          data.StartingTime = record->SpellStart.AddSeconds(def->TimeActions);
          data.WaitingTime = def->TimeRechage;
          // Called after WaitingTime is set, because the price on the button is worked out from
          // it.
          UpdateSkipCoolDownState(type, true);
          break;
        case SpellState::IsAvailable: data.WaitingTime = def->TimeRechage; break;
      }
      engine::Log::Info("[MagicMediator] " + name + " restored " + core::EnumToString(data.SpellState));
    }
  }
  // Raised even when the map is empty, so listeners waiting for the restore can go on.
  onActiveSpellsInvoked_.Raise(active);
}

void MagicMediator::UpdateSkipCoolDownState(SpellType type, bool isActive) {
  collecting::MagicView* view = MagicView();
  if (!view) return;
  if (isActive)
    view->SetSkipCoolDownButtonState(type, true, std::to_string(GetSkipCoolDownPrice(type)));
  else
    view->SetSkipCoolDownButtonState(type, false);
}

int MagicMediator::GetSkipCoolDownPrice(SpellType type) const {
  const SpellData* data = Data(type);
  // Priced by the whole WaitingTime, not by the time left, so the label set once when the cooldown
  // begins matches the amount offered on a later click.
  return app::ProjectSettingsDB::GetHardCountBySeconds(data ? data->WaitingTime : 0);
}

float MagicMediator::CalculateFillerValue(const SpellData& data) {
  // A timer of no length is over: the share run is whole, never 0/0.
  const float run = data.WaitingTime <= 0
                        ? 1.f
                        : std::clamp(static_cast<float>(SecondsSince(data.StartingTime) / data.WaitingTime), 0.f, 1.f);
  // The filler grows while the spell is active and shrinks while it cools down. After 15 of 60
  // seconds the run is 0.25, giving 0.25 for an active spell and 0.75 for a cooldown.
  return data.SpellState == SpellState::InCoolDown ? 1.f - run : run;
}

core::TimeSpan MagicMediator::CalculateTimeLeft(const SpellData& data) {
  const core::TimeSpan left = data.StartingTime.AddSeconds(data.WaitingTime) - Now();
  // Between the end of a timer and the tick that notices it the difference can be negative; it is
  // shown as zero.
  return std::max(left, core::TimeSpan());
}

void MagicMediator::UpdateTimerView(SpellType type) {
  collecting::MagicView* view = MagicView();
  const SpellData* data = Data(type);
  if (!view || !data) return;
  if (data->SpellState == SpellState::IsAvailable) {
    view->UpdateFiller(type, 0.f);
    view->UpdateTimerText(type, core::TimeSpan());
    return;
  }
  view->UpdateFiller(type, CalculateFillerValue(*data));
  if (data->SpellState == SpellState::InCoolDown) view->UpdateTimerText(type, CalculateTimeLeft(*data));
}

float MagicMediator::TeleportCoolDownValue() {
  const SpellData* data = Data(SpellType::Teleport);
  if (!data || data->SpellState != SpellState::InCoolDown) return 0.f;
  return CalculateFillerValue(*data);
}

void MagicMediator::DEBUG_SkipCoolDown() {
  // A zero length makes every running timer finished on the next tick. An active spell is ended
  // and then gets its full cooldown, as SetSpellStateTo sets WaitingTime anew.
  for (auto& [type, data] : _spellDatas) data.WaitingTime = 0;
}

bool MagicMediator::IsFirstTime(SpellType type) const {
  // Any record of the type counts as an earlier cast, however old. This class never removes
  // records, so the message comes before the first recorded cast only.
  if (!_activeSpells) return true;
  return std::none_of(_activeSpells->begin(), _activeSpells->end(),
                      [&](const auto& record) { return record && record->SpellType == type; });
}

bool MagicMediator::CanCast(SpellType type) const {
  auto it = _spellControllers.find(type);
  return it != _spellControllers.end() && it->second;
}

void MagicMediator::OnSpellButtonClick(SpellType type) {
  const SpellData* data = Data(type);
  if (!data || data->SpellState != SpellState::IsAvailable || activationPending_) return;
  // The tap only opens the map. The cast itself comes back through OnTeleportInvoked, which is why
  // a missing phone or map ends the attempt here.
  if (type == SpellType::Teleport) {
    auto* mobile = Container ? Container->TryResolve<ui::IMobileMediator>().get() : nullptr;
    if (!mobile || !map_) {
      engine::Log::Warning("[MagicMediator] No map yet");
      return;
    }
    mobile->OpenMap();
    return;
  }
  // A spell without a target does nothing at all; the factory said so once.
  if (!CanCast(type)) return;
  if (IsFirstTime(type)) {
    _currentSpell = type;
    ShowDialogueFirst(type);
    return;
  }
  StartSpellActivation(type);
}

void MagicMediator::ShowDialogueFirst(SpellType type) {
  const app::MagicDef* def = MagicDB ? MagicDB->GetSpell(type) : nullptr;
  // With nothing to say or no way to say it, the cast goes on at once; waiting for a continue
  // click would block it.
  if (!def || def->Conversation.empty() || !DialogMediator) {
    StartSpellActivation(type);
    return;
  }
  // Blocks other taps while the message is open, so _currentSpell still names this spell when the
  // player continues.
  activationPending_ = true;
  if (!dialogueListened_) {
    DialogMediator->ContinueButtonClicked() += engine::MakeDelegate(this, &MagicMediator::OnDialogueViewed);
    dialogueListened_ = true;
  }
  DialogMediator->ShowMessage(def->NativePlayer, def->Conversation, false, true);
}

void MagicMediator::OnDialogueViewed() {
  // Unsubscribed after one use, or the continue button of any later dialogue would cast the spell
  // again.
  if (dialogueListened_ && DialogMediator)
    DialogMediator->ContinueButtonClicked() -= engine::MakeDelegate(this, &MagicMediator::OnDialogueViewed);
  dialogueListened_ = false;
  // Cleared before the call below, which returns at once while an activation is pending.
  activationPending_ = false;
  StartSpellActivation(_currentSpell);
}

void MagicMediator::StartSpellActivation(SpellType type) {
  if (activationPending_) return;
  const app::MagicDef* def = MagicDB ? MagicDB->GetSpell(type) : nullptr;
  if (!def) {
    engine::Log::Error("[MagicMediator] No definition for " + core::EnumToString(type));
    return;
  }
  if (!CanCast(type)) return;
  world::VideoCamera* camera = VideoCamera.Get();
  // The player refuses a second video without ever finishing it: the spell would wait for nothing.
  if (camera && camera->IsPlaying()) {
    engine::Log::Warning("[MagicMediator] Another video is playing: " + core::EnumToString(type) + " is not cast");
    return;
  }
  _currentSpell = type;
  // Set before the video starts or is bypassed, because OnVideoFinished applies nothing unless an
  // activation is pending.
  activationPending_ = true;
  if (!camera) {
    // Without the video nothing would ever end the activation.
    engine::Log::Warning("[MagicMediator] No video camera: the spell is cast without its video");
    if (type == SpellType::Teleport) onTeleportAnimationStarted_.Raise();
    OnVideoFinished();
    return;
  }
  const auto finished = engine::MakeDelegate(this, &MagicMediator::OnVideoFinished);
  // Removing before adding keeps a single subscription, even if an earlier one was left in place.
  camera->VideoFinished -= finished;
  camera->VideoFinished += finished;
  // The camera actually subscribed to is remembered, so OnVideoFinished unsubscribes from that one
  // even if VideoCamera has changed.
  listenedCamera_ = VideoCamera;
  camera->PlayVideoByName(def->SpellMovie, false);
  if (type == SpellType::Teleport) onTeleportAnimationStarted_.Raise();
}

void MagicMediator::OnVideoFinished() {
  if (world::VideoCamera* camera = listenedCamera_.Get())
    camera->VideoFinished -= engine::MakeDelegate(this, &MagicMediator::OnVideoFinished);
  listenedCamera_ = {};
  if (!activationPending_) return;
  activationPending_ = false;
  ApplyMagicEffect(_currentSpell, true);
}

void MagicMediator::ApplyMagicEffect(SpellType type, bool isActive) {
  ISpell* target = _spellControllers.count(type) ? _spellControllers[type] : nullptr;
  // Without a target nothing is saved and the state does not change, so the spell stays available.
  if (!target) return;
  if (!isActive) {
    target->DisableSpell();
    return;
  }
  SpellEffect effect = SpellEffect::Empty;
  target->CastSpell(effect);
  SaveSpellAsActive(type, effect);
  engine::Log::Info("[MagicMediator] " + core::EnumToString(type) + " cast, effect " + core::EnumToString(effect));
  // Listeners run before the state changes, so a handler that reads Data still sees the state from
  // before the cast.
  onSpellCast_.Raise(type);
  SetSpellStateTo(type, SpellState::IsActive);
}

void MagicMediator::SaveSpellAsActive(SpellType type, SpellEffect effect) {
  if (!_activeSpells) return;
  // Each type keeps one record, overwritten by every cast; a new one is added only for the first.
  for (auto& record : *_activeSpells) {
    if (record && record->SpellType == type) {
      record->SpellStart = Now();
      record->LastAppliedEffect = effect;
      return;
    }
  }
  auto record = std::make_shared<SpellActive>();
  record->SpellType = type;
  record->SpellStart = Now();
  record->LastAppliedEffect = effect;
  _activeSpells->push_back(std::move(record));
}

void MagicMediator::SetSpellStateTo(SpellType type, SpellState state) {
  SpellData& data = _spellDatas[type];
  data.SpellState = state;
  const app::MagicDef* def = MagicDB ? MagicDB->GetSpell(type) : nullptr;
  switch (state) {
    case SpellState::IsAvailable: UpdateTimerView(type); break;
    case SpellState::InCoolDown:
      // Timing starts at the tick that noticed the change, so a late frame shifts the cooldown
      // instead of shortening it.
      data.StartingTime = Now();
      data.WaitingTime = def ? def->TimeRechage : 0;
      break;
    case SpellState::IsActive:
      data.StartingTime = Now();
      data.WaitingTime = def ? def->TimeActions : 0;
      break;
  }
}

bool MagicMediator::IsTimerFinished(const SpellData& data) { return SecondsSince(data.StartingTime) >= data.WaitingTime; }

void MagicMediator::HandleSpellsStates() {
  for (SpellType type : core::EnumValues<SpellType>()) {
    auto it = _spellDatas.find(type);
    if (it == _spellDatas.end() || it->second.SpellState == SpellState::IsAvailable) continue;
    // At most one step per spell and tick: a spell whose active time and cooldown have both passed
    // needs two ticks to become available.
    if (!IsTimerFinished(it->second)) {
      UpdateTimerView(type);
      continue;
    }
    if (it->second.SpellState == SpellState::IsActive) {
      ApplyMagicEffect(type, false);
      // The new state comes before the button, whose price must be based on the cooldown's length
      // and not on the active time just ended.
      SetSpellStateTo(type, SpellState::InCoolDown);
      UpdateSkipCoolDownState(type, true);
    } else {
      // Raised while the state is still InCoolDown; the spell can be cast only after the next
      // line.
      onSpellCooldown_.Raise(type);
      SetSpellStateTo(type, SpellState::IsAvailable);
      UpdateSkipCoolDownState(type, false);
      engine::Log::Info("[MagicMediator] " + core::EnumToString(type) + " available");
    }
  }
}

void MagicMediator::OnSkipCoolDownClick(SpellType type) {
  const SpellData* data = Data(type);
  if (!data || data->SpellState != SpellState::InCoolDown || !CurrencyModel || !AllertHelper) return;
  const int price = GetSkipCoolDownPrice(type);
  if (CurrencyModel->GetCurrentCurrency(app::CurrencyType::Hard) < price) {
    AllertHelper->ShowAllertToBank(app::CurrencyType::Hard);
    return;
  }
  // The callback holds a weak pointer, since a shared one would keep the flag alive and the expiry
  // test could never succeed. The price is copied too, so the player pays the amount shown in the
  // alert.
  std::weak_ptr<bool> alive = alive_;
  AllertHelper->ShowSpendCurrencyAlert(app::CurrencyType::Hard, price, [this, alive, type, price] {
    if (!alive.expired()) SkipCoolDownForHard(type, price);
  });
}

void MagicMediator::SkipCoolDownForHard(SpellType type, int price) {
  // Confirmed later than it was offered: a cooldown that ended meanwhile costs nothing, and a balance that
  // fell meanwhile gets the bank instead of a skip that was not paid for.
  auto it = _spellDatas.find(type);
  if (it == _spellDatas.end() || it->second.SpellState != SpellState::InCoolDown || !CurrencyModel) return;
  if (!CurrencyModel->CheckIfHasEnoughCurrency(price, app::CurrencyType::Hard)) {
    if (AllertHelper) AllertHelper->ShowAllertToBank(app::CurrencyType::Hard);
    return;
  }
  CurrencyModel->SpendCurrency(price, app::CurrencyType::Hard);
  // The state is not changed here: the next tick finds the timer finished and takes the normal
  // path, raising the cooldown event and hiding the skip button.
  it->second.WaitingTime = 0;
}

bool MagicMediator::IsTeleportUnlocked() const {
  return GuiControlsManager && GuiControlsManager->GetGuiControlState(ui::GuiControlID::PurpleMagicButtonInMagicPanel);
}

void MagicMediator::OnTeleportInvoked() {
  const SpellData* data = Data(SpellType::Teleport);
  // The unlock test is the same switch that shows the panel's teleport button, so the map cannot
  // cast a spell the panel has locked.
  if (!data || !IsTeleportUnlocked() || activationPending_) return;
  switch (data->SpellState) {
    // During a cooldown a teleport from the map becomes an offer to skip it. Accepting only ends
    // the cooldown; the teleport has to be invoked again.
    case SpellState::InCoolDown: OnSkipCoolDownClick(SpellType::Teleport); break;
    case SpellState::IsAvailable: StartSpellActivation(SpellType::Teleport); break;
    case SpellState::IsActive:
      engine::Log::Error("The teleport spell can't be in state " + core::EnumToString(data->SpellState));
      break;
  }
}

}  // namespace collecting
