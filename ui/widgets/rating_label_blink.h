#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace ui {

// Makes a label blink while it is shown: its canvas group fades to transparent and back for ever, and is
// fully visible again once hidden.
class RatingLabelBlink : public engine::Behaviour {
 public:
  float _fadeTime = 0.75f;
  // From the same node when the template does not set it.
  engine::Ref<engine::ui::CanvasGroup> _group;

  void KillTween();
  bool IsBlinking() const { return tween_.IsActive(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Tween tween_;
};

}  // namespace ui
