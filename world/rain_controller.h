#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "world/character_control.h"
#include "world/nature_controller.h"

namespace world {

// The rain around the heroine: its particles (on this node) emit and the rain sound plays while it rains
// outside the attic; every frame the node stands above her at the height it was created at.
class RainController final : public core::di::SceneObject, public core::di::IDependent {
 public:
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<app::ISceneManager> SceneManager;

  void OnInjected() override;
  void UpdateWeather();
  void UpdateWeather(app::Teleport teleport);

  float RainLevel() const { return rainLevel; }

 protected:
  void Update() override;
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    d("NatureController", NatureController);
    d("SceneManager", SceneManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void Rain(bool on);

  engine::Ref<engine::ParticleSystem> _emissionRain;
  float rainLevel = 0.f;
};

}  // namespace world
