#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/scene_object.h"
#include "world/i_tap_processor.h"

namespace engine {
class FieldSink;
}

namespace world {

// A developer's shortcut on a collider: a tap travels to the configured location's start point; EMPTY does
// nothing. No packaged scene carries one.
class DebugCityTeleportItem final : public core::di::SceneObject, public ITapProcessor {
 public:
  app::Teleport _teleport = app::Teleport::EMPTY;
  std::shared_ptr<app::ISceneManager> SceneManager;

  void ProcessTap() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SceneManager", SceneManager);
    core::di::SceneObject::DeclareDependencies(d);
  }
};

}  // namespace world
