/*
 * Writes the two amounts into their labels and shows or hides the two buttons. Each reference is
 * checked separately, so an absent one does not stop the others.
 */
#include "ui/widgets/currency_hud_view.h"

#include <string>

#include "engine/field_binder.h"
#include "engine/node.h"

namespace ui {

void CurrencyHudView::DeclareFields(engine::FieldSink& f) {
  f("_currencySoftLabel", _currencySoftLabel);
  f("_currencyHardLabel", _currencyHardLabel);
  f("Soft", Soft);
  f("Hard", Hard);
  engine::Behaviour::DeclareFields(f);
}

void CurrencyHudView::UpdateCurrency(int soft, int hard) {
  if (auto* label = _currencySoftLabel.Get()) label->text(std::to_string(soft));
  if (auto* label = _currencyHardLabel.Get()) label->text(std::to_string(hard));
}

void CurrencyHudView::SetButtonsActive(bool active) {
  // Pointers go through the list, so the handles themselves are not copied.
  for (const auto* button : {&Soft, &Hard})
    if (auto* b = button->Get()) b->GetNode().SetActive(active);
}

}  // namespace ui
