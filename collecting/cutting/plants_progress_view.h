#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "core/di/scene_object.h"
#include "domain/collecting/i_plants_progress.h"
#include "engine/assets.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace collecting {

// The cutting bar above the heroine: once shown it fills over `_duration` seconds while its tool icon
// flickers through three pictures, faces the camera, then hides itself and reports CutProgressComplete.
class PlantsProgressView : public core::di::SceneObject, public IPlantsProgress {
 public:
  engine::Ref<engine::ui::Slider> _plantsProgressBar;
  float _duration = 1.f;
  float _effectTick = 0.05f;
  engine::Ref<engine::ui::Image> _icon;
  // The icon's pictures by sprite name, looked up in `_atlases`.
  std::vector<std::string> _states;
  engine::AssetRef<app::AtlasHolder> _atlases;
  engine::Ref<engine::Camera> Camera;

  engine::Event<>& CutProgressComplete() override { return cutProgressComplete_; }

  // Shows picture `state`; a state without a picture only logs an error.
  void RechangeOnState(std::int32_t state);
  void StartProgress() { StartRoutine(UpdateProgressBar()); }
  // Hides the bar, then reports the cut.
  void DisableProgressBar();
  std::int32_t CurrentState() const { return _currentState; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Coroutine UpdateProgressBar();

  engine::Event<> cutProgressComplete_;
  std::int32_t _currentState = 0;
};

}  // namespace collecting
