#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/object.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The heroine's projected shadow, spawned with her: it stands where she stands (after every ordinary update)
// and shows the day shadow except at night.
class CameraShadowProjector final : public core::di::SceneObject {
 public:
  static constexpr const char* kHeroineLayer = "Player_LP";

  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<world::DayLightController> DayLightController;
  engine::Ref<engine::Node> _dayShadow;
  engine::Ref<engine::Node> _nightShadow;

  void ChangeShadows();

 protected:
  void OnStart() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    d("DayLightController", DayLightController);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  bool subscribed_ = false;
};

}  // namespace world
