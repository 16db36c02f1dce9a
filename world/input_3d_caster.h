#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "world/game_input_mediator.h"

namespace world {

// Turns each tap of the touch panel into a tap on a 3D object: a ray from the casting camera through the tap,
// at most 200 units, against the casting layers; the processor on the first collider's own node takes it
// (nothing behind the first hit is tried). The main camera on "ClickEvent" is the default, restored after
// every teleport and by ResetCamera; a shop interior casts through its own camera on "3DUI" meanwhile.
// Triggers are hit like any collider (the project's one policy). Container singleton.
class Input3dCaster : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr float kMaxDistance = 200.f;
  static constexpr const char* kClickLayer = "ClickEvent";

  std::shared_ptr<world::GameInputMediator> GameInputMediator;
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<app::ISceneManager> SceneManager;

  Input3dCaster() = default;
  Input3dCaster(const Input3dCaster&) = delete;
  Input3dCaster& operator=(const Input3dCaster&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  void ResetCamera();
  // Casts through this camera and mask until the next reset.
  void SetCamera(engine::Camera& camera, int layerMask);
  // A tap at a normalised screen position, used directly as a viewport point.
  void OnTap(glm::vec2 normPos);

  engine::Camera* GameCamera() const { return _gameCamera.Get(); }
  int LayerMask() const { return _layerMask; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("GameInputMediator", GameInputMediator);
    d("Camera", Camera);
    d("SceneManager", SceneManager);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void OnAnySceneLoaded(app::Teleport teleport);

  engine::Ref<engine::Camera> _gameCamera;
  int _layerMask = 0;
};

}  // namespace world
