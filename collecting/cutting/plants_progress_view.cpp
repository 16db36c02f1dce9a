/*
 * Runs the cutting bar as a coroutine that counts a timer down once per frame, moving the slider
 * and cycling the icon on the way. Enabling the node resets the icon and starts the run; its end
 * switches the node off and raises the completion event.
 */
#include "collecting/cutting/plants_progress_view.h"

#include "collecting/atlas_sprite.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/field_binder.h"
#include "engine/log.h"

namespace collecting {

void PlantsProgressView::DeclareFields(engine::FieldSink& f) {
  f("_plantsProgressBar", _plantsProgressBar);
  f("_duration", _duration);
  f("_effectTick", _effectTick);
  f("_icon", _icon);
  f("_states", _states);
  f("_atlases", _atlases);
  core::di::SceneObject::DeclareFields(f);
}

void PlantsProgressView::DeclareDependencies(core::di::DependencySink& d) {
  d("Camera", Camera);
  core::di::SceneObject::DeclareDependencies(d);
}

void PlantsProgressView::OnEnable() {
  core::di::SceneObject::OnEnable();
  _currentState = 0;
  RechangeOnState(0);
  StartRoutine(UpdateProgressBar());
}

void PlantsProgressView::Update() {
  if (const engine::Camera* camera = Camera.Get()) GetTransform().LookAt(camera->GetTransform().GetPosition());
}

void PlantsProgressView::RechangeOnState(std::int32_t state) {
  if (state >= 0 && static_cast<std::size_t>(state) < _states.size()) {
    ShowAtlasSprite(_icon.Get(), _atlases.Get().get(), _states[static_cast<std::size_t>(state)]);
    return;
  }
  engine::Log::Error("There is no image for state " + std::to_string(state) + " at plant progress view");
}

void PlantsProgressView::DisableProgressBar() {
  // The node goes off before the event, so a listener that shows the bar again is not undone.
  GetNode().SetActive(false);
  cutProgressComplete_.Raise();
}

engine::Coroutine PlantsProgressView::UpdateProgressBar() {
  const engine::Time& time = engine::Engine::Current().GetTime();
  float timer = _duration;
  float tick = 0.f;
  for (bool first = true;; first = false) {
    // The first pass takes no time off, so the bar starts at 0.
    if (!first) timer -= time.deltaTime;
    // Tested before the division below, so a duration of 0 completes at once instead of dividing
    // by zero.
    if (timer <= 0.f) {
      DisableProgressBar();
      co_return;
    }
    tick += time.deltaTime;
    if (tick > _effectTick) {
      // Pictures run 0, 1, 2, 0, with at most one change per frame however long the frame was.
      _currentState = _currentState == 2 ? 0 : _currentState + 1;
      RechangeOnState(_currentState);
      tick = 0.f;
    }
    // With a duration of 2 and 0.5 seconds left the bar stands at 0.75.
    if (engine::ui::Slider* bar = _plantsProgressBar.Get()) bar->SetValue(1.f - timer / _duration);
    co_await engine::NextFrame{};
  }
}

}  // namespace collecting
