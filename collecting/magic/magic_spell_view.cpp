/*
 * Draws one spell button and turns the clicks on its two buttons into events that carry the
 * spell's type. Listen wires the clicks on start and unwires them on destroy, while the other
 * methods put the fill, time text and skip state they are given into the widgets. The fill, text
 * and price setters do nothing when their widget is absent.
 */
#include "collecting/magic/magic_spell_view.h"

#include <cstdio>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/set_active.h"

namespace collecting {

MagicSpellView::~MagicSpellView() = default;

void MagicSpellView::DeclareFields(engine::FieldSink& f) {
  f("_spellButton", _spellButton);
  f("_fillerImage", _fillerImage);
  f("_timerText", _timerText);
  f("_skipCoolDownButton", _skipCoolDownButton);
  f("_skipCoolDownPriceText", _skipCoolDownPriceText);
  f("SpellType", SpellType);
  core::di::SceneObject::DeclareFields(f);
}

void MagicSpellView::Listen(bool subscribe) {
  // Only a change of state gets through, so a repeated start adds no second handler and a destroy
  // without a start removes nothing.
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  const engine::EventWiring wire(subscribe);
  const auto click = &engine::ui::Button::onClick;
  wire(_spellButton, click, engine::MakeDelegate(this, &MagicSpellView::OnSpell));
  wire(_skipCoolDownButton, click, engine::MakeDelegate(this, &MagicSpellView::OnSkip));
}

void MagicSpellView::UpdateFiller(float fillerValue) {
  if (auto* filler = _fillerImage.Get()) filler->SetFillAmount(fillerValue);
}

std::string MagicSpellView::FormatTimeLeft(core::TimeSpan timeLeft) {
  // The zero span gives a blank label instead of "00:00"; 75 seconds gives "01:15".
  if (timeLeft == core::TimeSpan()) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", timeLeft.Minutes(), timeLeft.Seconds());
  return text;
}

void MagicSpellView::UpdateTimerText(core::TimeSpan timeLeft) {
  if (auto* text = _timerText.Get()) text->SetText(FormatTimeLeft(timeLeft));
}

void MagicSpellView::SetSkipCoolDownButtonState(bool isActive) { engine::SetActive(_skipCoolDownButton, isActive); }

void MagicSpellView::SetSkipCoolDownButtonState(bool isActive, const std::string& price) {
  SetSkipCoolDownButtonState(isActive);
  if (auto* text = _skipCoolDownPriceText.Get()) text->SetText(price);
}

void MagicSpellView::SetShown(bool shown) { GetNode().SetActive(shown); }

}  // namespace collecting
