/*
 * Keeps an endless alpha tween running on a canvas group between enable and disable.
 */
#include "ui/widgets/rating_label_blink.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"

namespace ui {

void RatingLabelBlink::DeclareFields(engine::FieldSink& f) {
  f("_fadeTime", _fadeTime);
  f("_group", _group);
  engine::Behaviour::DeclareFields(f);
}

void RatingLabelBlink::OnEnable() {
  if (!_group) _group = engine::Ref<engine::ui::CanvasGroup>::FromThis(GetComponent<engine::ui::CanvasGroup>());
  engine::ui::CanvasGroup* group = _group.Get();
  // A tween still active is kept, so two never drive the same alpha.
  if (!group || tween_.IsActive()) return;
  tween_ = engine::FadeCanvasGroup(GetEngine().GetTweens(), *group, 0.f, _fadeTime);
  // With _fadeTime at 0.75, a full blink, out and back, lasts 1.5 seconds.
  tween_.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void RatingLabelBlink::OnDisable() {
  // Killed first, so the tween cannot overwrite the alpha restored below.
  KillTween();
  if (auto* group = _group.Get()) group->SetAlpha(1.f);
}

void RatingLabelBlink::KillTween() { tween_.Kill(); }

}  // namespace ui
