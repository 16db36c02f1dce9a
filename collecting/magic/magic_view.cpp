/*
 * Passes taps up from the four spell buttons and display updates down to them. Forward connects
 * each button's two events to the panel's own, so a listener hears one event with the spell's type
 * instead of four. In the other direction the update methods find the button through
 * SpellViewByType and hand the values on unchanged. An unassigned button makes an update do
 * nothing.
 */
#include "collecting/magic/magic_view.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"

namespace collecting {

MagicView::~MagicView() = default;

void MagicView::DeclareFields(engine::FieldSink& f) {
  f("_teleportSpell", _teleportSpell);
  f("_familiarSpell", _familiarSpell);
  f("_natureSpell", _natureSpell);
  f("_timeSpell", _timeSpell);
  core::di::SceneObject::DeclareFields(f);
}

void MagicView::Initialize() { Forward(true); }

void MagicView::OnDestroy() { Forward(false); }

void MagicView::Forward(bool subscribe) {
  // Initialize can be called both directly and by the start hook; the flag lets only the first
  // call wire the buttons and lets OnDestroy undo that once.
  if (forwarding_ == subscribe) return;
  forwarding_ = subscribe;
  const engine::EventWiring wire(subscribe);
  // The loop goes over pointers to the fields, so the references themselves are not copied.
  for (const engine::Ref<MagicSpellView>* spell : {&_teleportSpell, &_familiarSpell, &_natureSpell, &_timeSpell}) {
    wire(*spell, &MagicSpellView::OnButtonClick, engine::MakeDelegate(this, &MagicView::OnButton));
    wire(*spell, &MagicSpellView::OnSkipCoolDownClick, engine::MakeDelegate(this, &MagicView::OnSkip));
  }
}

void MagicView::UpdateButtonGuiState(ui::GuiControlID guiControlID, bool guiState) {
  MagicSpellView* spell = nullptr;
  switch (guiControlID) {
    case ui::GuiControlID::BlueMagicButtonInMagicPanel: spell = _natureSpell.Get(); break;
    case ui::GuiControlID::RedMagicButtonInMagicPanel: spell = _timeSpell.Get(); break;
    case ui::GuiControlID::PurpleMagicButtonInMagicPanel: spell = _teleportSpell.Get(); break;
    // A control that switches no button here leaves the panel as it is.
    default: return;
  }
  if (spell) spell->SetShown(guiState);
}

MagicSpellView* MagicView::SpellViewByType(SpellType type) const {
  switch (type) {
    case SpellType::NatureChange: return _natureSpell.Get();
    case SpellType::FamiliarShow: return _familiarSpell.Get();
    case SpellType::TimeChange: return _timeSpell.Get();
    case SpellType::Teleport: return _teleportSpell.Get();
  }
  // Reached only by a value outside the four cases, such as a number cast to the enum.
  return nullptr;
}

void MagicView::UpdateFiller(SpellType type, float fillerValue) {
  if (MagicSpellView* spell = SpellViewByType(type)) spell->UpdateFiller(fillerValue);
}

void MagicView::UpdateTimerText(SpellType type, core::TimeSpan timeLeft) {
  if (MagicSpellView* spell = SpellViewByType(type)) spell->UpdateTimerText(timeLeft);
}

void MagicView::SetSkipCoolDownButtonState(SpellType type, bool isActive) {
  if (MagicSpellView* spell = SpellViewByType(type)) spell->SetSkipCoolDownButtonState(isActive);
}

void MagicView::SetSkipCoolDownButtonState(SpellType type, bool isActive, const std::string& price) {
  if (MagicSpellView* spell = SpellViewByType(type)) spell->SetSkipCoolDownButtonState(isActive, price);
}

}  // namespace collecting
