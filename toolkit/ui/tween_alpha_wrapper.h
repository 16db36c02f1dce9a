#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace toolkit {

// Fades its node in and out: the canvas group's alpha when the node has one, else the alpha of the image's
// colour. Every started fade runs to its end and then runs onFinished, also when another fade overlaps it.
class TweenAlphaWrapper : public engine::Behaviour {
 public:
  std::vector<std::function<void()>> onFinished;

  void SetFadeInTime(float seconds) { _fadeInTime = seconds; }
  void SetFadeOutTime(float seconds) { _fadeOutTime = seconds; }

  void PlayForward() { Fade(1.f, _fadeInTime); }
  void PlayReverse() { Fade(0.f, _fadeOutTime); }
  void OnFinished();

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Fade(float alpha, float seconds);

  float _fadeInTime = 1.f;
  float _fadeOutTime = 1.f;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _image;
};

}  // namespace toolkit
