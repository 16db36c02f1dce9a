#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// A small low-charge notice: a picture, the charges left and a shake.
class HUDLowChargesViewNew : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _sprite;
  engine::Ref<toolkit::UILabelWrapper> _chargesLeftLabel;

  // Keeps the picture's colour; only its alpha goes to 1 or 0.
  void ShowHide(bool toShow);
  void SetChargesLeft(int charges);
  void Shake();

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Tween shake_;
};

}  // namespace ui
