#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// The HUD's currency counters and their two buy buttons.
class CurrencyHudView : public engine::Behaviour {
 public:
  engine::Ref<toolkit::UILabelWrapper> _currencySoftLabel;
  engine::Ref<toolkit::UILabelWrapper> _currencyHardLabel;
  engine::Ref<engine::ui::Button> Soft;
  engine::Ref<engine::ui::Button> Hard;

  // Each amount as a plain decimal integer.
  void UpdateCurrency(int soft, int hard);
  void SetButtonsActive(bool active);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
