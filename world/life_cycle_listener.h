#pragma once

#include <memory>
#include <vector>

#include "domain/app/collectible_flags.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "world/day_light_controller.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// Switches scene objects (street lamps, lit windows) on exactly while the light phase is one of its mask.
class LifeCycleListener final : public core::di::SceneObject, public core::di::IDependent {
 public:
  app::LightCycle _cyclesToEnable{};
  std::vector<engine::Ref<engine::Node>> _objectsToSetEnabled;
  std::shared_ptr<world::DayLightController> DayLightController;

  void OnInjected() override;
  void TimeChanged();

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("DayLightController", DayLightController);
    core::di::SceneObject::DeclareDependencies(d);
  }
};

}  // namespace world
