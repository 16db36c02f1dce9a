/*
 * Starts alpha tweens on a target found at creation and reports each completion to the registered
 * actions. OnCreate looks up both possible targets, Fade picks one when it is called, and the
 * tween's end leads to OnFinished.
 */
#include "toolkit/ui/tween_alpha_wrapper.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"

namespace toolkit {

void TweenAlphaWrapper::DeclareFields(engine::FieldSink& f) {
  f("_fadeInTime", _fadeInTime);
  f("_fadeOutTime", _fadeOutTime);
  engine::Behaviour::DeclareFields(f);
}

void TweenAlphaWrapper::OnCreate() {
  // Looked up once, so a group or image added to the node later is not picked up.
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) _canvasGroup = engine::Ref<engine::ui::CanvasGroup>::FromThis(group);
  if (auto* image = GetComponent<engine::ui::Image>()) _image = engine::Ref<engine::ui::Image>::FromThis(image);
}

void TweenAlphaWrapper::Fade(float alpha, float seconds) {
  engine::TweenManager& tweens = GetEngine().GetTweens();
  engine::Tween tween;
  if (auto* group = _canvasGroup.Get()) {
    tween = engine::FadeCanvasGroup(tweens, *group, alpha, seconds);
  } else if (auto* image = _image.Get()) {
    tween = engine::FadeGraphic(tweens, *image, alpha, seconds);
  } else {
    engine::Log::Error("[TweenAlphaWrapper] Nothing to fade on '" + GetNode().GetPath() + "'");
    // No tween is started, so onFinished does not run for this call.
    return;
  }
  // The tween may finish after this component is gone; the reference then yields null and the
  // completion is dropped.
  auto self = engine::Ref<TweenAlphaWrapper>::FromThis(this);
  tween.OnComplete([self] {
    if (auto* wrapper = self.Get()) wrapper->OnFinished();
  });
}

void TweenAlphaWrapper::OnFinished() {
  // Owners may change the list from inside an action.
  auto actions = onFinished;
  for (auto& action : actions)
    if (action) action();
}

}  // namespace toolkit
