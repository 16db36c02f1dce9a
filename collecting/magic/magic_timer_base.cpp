/*
 * Works out from the last cast and the clock which phase a spell is in, and has the variant's Show
 * methods draw it. A tap goes through AcivateSpell to ActiveSpellManager, whose UpdateView event
 * brings a cast and its times to InitUpdateView. From then on Update picks the phase until the
 * spell is over and the record is dropped. Initialize must run first, since it connects the
 * events.
 */
#include "collecting/magic/magic_timer_base.h"

#include <cstdio>

#include "app/definitions/project_settings_db.h"
#include "collecting/magic/active_spell_manager.h"
#include "collecting/magic/magic_main_view_new.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace collecting {

void MagicTimerBase::DeclareFields(engine::FieldSink& f) {
  f("_magicMainViewNew", _magicMainViewNew);
  f("_spellButton", _spellButton);
  f("_timeLable", _timeLable);
  f("_skipCooldownButtonLabel", _skipCooldownButtonLabel);
  f("SpellType", SpellType);
  core::di::SceneObject::DeclareFields(f);
}

void MagicTimerBase::DeclareDependencies(core::di::DependencySink& d) {
  d("ActiveSpellManager", ActiveSpellManager);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CurrencyModel", CurrencyModel);
  d("AllertHelper", AllertHelper);
  d("GuiControlsManager", GuiControlsManager);
  core::di::SceneObject::DeclareDependencies(d);
}

MagicTimerBase::~MagicTimerBase() = default;

// The unwiring has to happen before destruction: in the base destructor the virtual WireSkip would
// resolve to the empty base version and leave a variant's skip button wired.
void MagicTimerBase::OnDestroy() { Listen(false); }

void MagicTimerBase::Initialize() {
  SetLabelShown(false);
  _buttonClick = false;
  ShowFill(0.f);
  Listen(true);
  if (!GuiControlsManager) return;
  // The event only reports updates, so the current state of both controls is applied here;
  // GuiStateChanged ignores the one that belongs to another spell.
  for (ui::GuiControlID id : {ui::GuiControlID::BlueMagicButtonInMagicPanel, ui::GuiControlID::RedMagicButtonInMagicPanel})
    GuiStateChanged(id, GuiControlsManager->GetGuiControlState(id));
}

void MagicTimerBase::Listen(bool subscribe) {
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  using T = MagicTimerBase;
  WireSkip(subscribe);
  if (auto* button = _spellButton.Get()) wire(button->onClick, engine::MakeDelegate(this, &T::OnSpellTap));
  if (ActiveSpellManager) wire(ActiveSpellManager->UpdateView, engine::MakeDelegate(this, &T::InitUpdateView));
  if (GuiControlsManager) wire(GuiControlsManager->StateUpdated(), engine::MakeDelegate(this, &T::GuiStateChanged));
}

void MagicTimerBase::GuiStateChanged(ui::GuiControlID id, bool enable) {
  // Only the nature-change and time-change timers follow a control; a timer of another spell type
  // ignores both.
  const bool mine = (id == ui::GuiControlID::BlueMagicButtonInMagicPanel && SpellType == SpellType::NatureChange) ||
                    (id == ui::GuiControlID::RedMagicButtonInMagicPanel && SpellType == SpellType::TimeChange);
  if (mine) GetNode().SetActive(enable);
}

void MagicTimerBase::InitUpdateView(const SpellAgregator& agregator) {
  // An aggregate without a cast, or for another spell, leaves the current record alone. The copy
  // shares the cast record, so a later change to its SpellStart is seen by Update.
  if (agregator.SpellData && agregator.SpellData->SpellType == SpellType) _spellAgregator = agregator;
}

void MagicTimerBase::InitUpdateAfterSleep(const SpellAgregator& agregator) {
  _buttonClick = true;
  InitUpdateView(agregator);
}

void MagicTimerBase::AcivateSpell(collecting::SpellType type) {
  // Update holds _buttonClick true through the effect and the cooldown, so taps in that time end
  // here. It is also set below before the manager is called, which stops a second tap before the
  // first Update.
  if (type != SpellType || _buttonClick) return;
  _spellStartDiff = {};
  _buttonClick = true;
  KeepBookOpen();
  if (ActiveSpellManager) ActiveSpellManager->ActivateMagic(type);
  if (MagicMainViewNew* book = _magicMainViewNew.Get()) book->CollapsSpellClick();
}

core::TimeSpan MagicTimerBase::SkipColldown() {
  const SpellActive* spell = _spellAgregator.SpellData.get();
  if (!spell || !CurrentTimeProvider) return {};
  // End of the cooldown minus now: a cast at 12:00:00 with 60 s of effect and 120 s of cooldown,
  // read at 12:01:40, gives 80 s.
  return spell->SpellStart +
         core::TimeSpan::FromSeconds(_spellAgregator.MagicEffectValue + _spellAgregator.CoolDownValue) -
         CurrentTimeProvider->CurrentTimeUtc();
}

void MagicTimerBase::KeepBookOpen() {
  if (MagicMainViewNew* book = _magicMainViewNew.Get()) book->ChangeCollapseTime();
}

void MagicTimerBase::SetLabelShown(bool shown) { engine::SetActive(_timeLable, shown); }

void MagicTimerBase::Update() {
  const SpellActive* spell = _spellAgregator.SpellData.get();
  if (!spell || !CurrentTimeProvider) return;
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  const double elapsed = (now - spell->SpellStart).TotalSeconds();
  // Both limits are inclusive. With 60 s of effect and 120 s of cooldown, 60 s elapsed is still
  // active, 100 s is 40 s into the cooldown and 181 s is over.
  if (elapsed <= _spellAgregator.MagicEffectValue) {
    _buttonClick = true;
    MagicEffectFilling(now);
    return;
  }
  if (elapsed - _spellAgregator.MagicEffectValue <= _spellAgregator.CoolDownValue) {
    _buttonClick = true;
    CoolDownFilling(now);
    return;
  }
  ShowOver();
  if (auto* button = _spellButton.Get()) button->SetInteractable(true);
  // Dropping the record makes the next frames return at the top, so this closing branch runs once
  // until another cast arrives. Only this timer's reference goes.
  _spellAgregator.SpellData = nullptr;
  _buttonClick = false;
  SetLabelShown(false);
  SetSkipShown(false);
}

// SpellData must be set before the call, as Update makes sure; the same holds for CoolDownFilling.
void MagicTimerBase::MagicEffectFilling(core::DateTime now) {
  KeepBookOpen();
  const double elapsed = (now - _spellAgregator.SpellData->SpellStart).TotalSeconds();
  const int active = _spellAgregator.MagicEffectValue;
  // 15 s of 60 fills a quarter; a zero effect time is drawn full, which avoids dividing by zero.
  ShowActive(active > 0 ? static_cast<float>(elapsed / active) : 1.f);
  SetLabelShown(false);
  SetSkipShown(false);
}

void MagicTimerBase::CoolDownFilling(core::DateTime now) {
  // The button stays disabled until Update finds the spell over.
  if (auto* button = _spellButton.Get()) button->SetInteractable(false);
  KeepBookOpen();
  const core::DateTime coolingStart =
      _spellAgregator.SpellData->SpellStart + core::TimeSpan::FromSeconds(_spellAgregator.MagicEffectValue);
  const double cooled = (now - coolingStart).TotalSeconds();
  const int cooldown = _spellAgregator.CoolDownValue;
  // Runs from 1 down to 0: 40 s into a 120 s cooldown leaves about 0.67.
  ShowCooling(cooldown > 0 ? static_cast<float>(1.0 - cooled / cooldown) : 0.f);
  const core::TimeSpan left = coolingStart + core::TimeSpan::FromSeconds(cooldown) - now;
  SetLabelShown(true);
  if (auto* label = _timeLable.Get()) label->SetText(HoursAndMinutes(left));
  // The price is worked out again on each call from the seconds left, with the fraction cut off.
  if (auto* price = _skipCooldownButtonLabel.Get())
    price->SetText(std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(static_cast<std::int32_t>(left.TotalSeconds()))));
  SetSkipShown(true);
}

// Seconds are dropped: 80 s left reads "00:01", and less than a minute reads "00:00".
std::string MagicTimerBase::HoursAndMinutes(core::TimeSpan span) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", span.Hours(), span.Minutes());
  return text;
}

}  // namespace collecting
