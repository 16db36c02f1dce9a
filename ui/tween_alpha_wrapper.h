#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/delegate.h"
#include "engine/object.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace ui {

// Fades the alpha of its node's canvas group (else of its image) in and out with a tween on game time. At
// the end of either fade every action of onFinished runs, in list order. A fade started while another runs
// does not stop it: each one that ends runs the actions.
class TweenAlphaWrapper : public engine::Behaviour {
 public:
  float _fadeInTime = 1.f;
  float _fadeOutTime = 1.f;
  std::vector<engine::Delegate<void()>> onFinished;

  // From the present alpha to 1 over the fade-in time.
  void PlayForward();
  // From the present alpha to 0 over the fade-out time.
  void PlayReverse();
  // The alpha it works on; 1 when the node has neither a canvas group nor an image.
  float GetAlpha() const;

 protected:
  void OnStart() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void TakeTargets();
  void SetAlpha(float alpha);
  void Play(float end, float duration);
  void Finished();

  bool targetsTaken_ = false;
  engine::Ref<engine::ui::CanvasGroup> group_;
  engine::Ref<engine::ui::Image> image_;
};

}  // namespace ui
