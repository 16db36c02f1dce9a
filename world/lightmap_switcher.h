#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "world/day_light_controller.h"

namespace world {

class LightmapMagic;

// Installs a location's day set (configuration 0) or night set (configuration 1, at Evening and Night) of its
// LightmapMagic on the same node, on arrival and whenever the light phase changes; the attic always gets day.
class LightmapSwitcher final : public core::di::SceneObject, public core::di::IDependent {
 public:
  std::shared_ptr<world::DayLightController> DayLightController;
  std::shared_ptr<app::ISceneManager> SceneManager;

  void OnInjected() override;
  void UpdateLightmaps();
  void UpdateLightmaps(app::Teleport teleport);
  void SetDayLightMap();
  void SetNightLightMap();
  void SwitchLightprobes(int confIndex);
  void SwitchReflectionProbes(int confIndex);

 protected:
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("DayLightController", DayLightController);
    d("SceneManager", SceneManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  LightmapMagic* Magic() const;
  void Apply(int confIndex);
  void OnLightCycleChanged() { UpdateLightmaps(); }

  bool subscribed_ = false;
};

}  // namespace world
