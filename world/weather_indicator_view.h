#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "domain/ui/gui_control_id.h"
#include "ui/gui_controls_manager.h"
#include "world/day_light_controller.h"
#include "world/nature_controller.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The interface's weather and time-of-day icons: sun or rain, day or night. Shown while the inventory
// button's stored switch is on, outside the attic and the bus stop.
class WeatherIndicatorView final : public core::di::SceneObject, public core::di::IInitializable {
 public:
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<world::DayLightController> DayLightController;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;

  engine::Ref<engine::Node> Sun;
  engine::Ref<engine::Node> Rain;
  engine::Ref<engine::Node> Day;
  engine::Ref<engine::Node> Night;

  // The first call listens to the weather, the light phase, the teleports and the stored control switches;
  // every call refreshes.
  void Initialize() override;
  void SetActivePanel(app::Teleport teleport);
  void UpdateIndicator();
  // A control switch changed: the inventory button's shows or hides the indicator.
  void UpdateVisible(ui::GuiControlID guiControlId, bool val);

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("NatureController", NatureController);
    d("DayLightController", DayLightController);
    d("SceneManager", SceneManager);
    d("GuiControlsManager", GuiControlsManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  bool InventoryButtonOn() const;

  bool initialised_ = false;
};

}  // namespace world
