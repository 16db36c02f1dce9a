/*
 * Runs alpha fades on whichever target the node offers. Both play methods go through Play, which
 * finds the target, starts a tween over GetAlpha and SetAlpha, and ends in Finished.
 */
#include "ui/tween_alpha_wrapper.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace ui {

void TweenAlphaWrapper::PlayForward() { Play(1.f, _fadeInTime); }
void TweenAlphaWrapper::PlayReverse() { Play(0.f, _fadeOutTime); }

float TweenAlphaWrapper::GetAlpha() const {
  // The group comes before the image here and in SetAlpha; the two must agree, or the tween would
  // read one target and write the other.
  if (auto* group = group_.Get()) return group->GetAlpha();
  if (auto* image = image_.Get()) return image->GetColor().a;
  return 1.f;
}

void TweenAlphaWrapper::OnStart() { TakeTargets(); }

void TweenAlphaWrapper::DeclareFields(engine::FieldSink& f) {
  f("_fadeInTime", _fadeInTime);
  f("_fadeOutTime", _fadeOutTime);
  engine::Behaviour::DeclareFields(f);
}

void TweenAlphaWrapper::TakeTargets() {
  if (targetsTaken_) return;
  // The search happens once, even if it finds nothing. A fade without a target changes nothing,
  // yet its end still runs the actions.
  targetsTaken_ = true;
  group_ = engine::Ref<engine::ui::CanvasGroup>::FromThis(GetComponent<engine::ui::CanvasGroup>());
  if (!group_.Get()) image_ = engine::Ref<engine::ui::Image>::FromThis(GetComponent<engine::ui::Image>());
}

void TweenAlphaWrapper::SetAlpha(float alpha) {
  if (auto* group = group_.Get()) {
    group->SetAlpha(alpha);
  } else if (auto* image = image_.Get()) {
    glm::vec4 color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
  }
}

void TweenAlphaWrapper::Play(float end, float duration) {
  // A fade asked for before the first frame still finds its targets.
  TakeTargets();
  GetEngine()
      .GetTweens()
      .To([this] { return GetAlpha(); }, [this](float alpha) { SetAlpha(alpha); }, end, duration)
      .SetTarget(*this)
      .OnComplete([this] { Finished(); });
}

void TweenAlphaWrapper::Finished() {
  // The list may change while its actions run.
  const auto actions = onFinished;
  for (const auto& action : actions) action();
}

}  // namespace ui
