#pragma once

#include <memory>
#include <optional>

#include "app/definitions/camera_level_settings.h"
#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {
class Node;
}

namespace world {

// Switches what drives the main camera around every location change: in a world location it is placed
// behind the heroine when she spawns, follows her and fades scenery close to it; in the attic the player's
// fingers scroll and zoom it. The components that do this live on the camera from one teleport's end to the
// next one's start. Container singleton, resolved
// at start-up so that it listens from the first location on.
class CameraManager : public core::di::Injectable, public core::di::IDependent {
 public:
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<app::CameraLevelSettings> CameraLevelSettings;

  // Listens to the scene manager: DeleteAllComponents when a teleport starts, SetCameraSettings when it ends.
  void OnInjected() override;
  void OnDispose() override;

  // Called by the spawn point that made the heroine, with its own node: outside the attic the camera takes
  // the current location's angle and distance and looks at the spawner. A location without a record leaves
  // the camera where it is.
  void SetStartPosition(engine::Node& spawner);
  void SetCameraSettings(app::Teleport teleport);
  // Destroys at once the camera components of the last location; the argument is not used.
  void DeleteAllComponents(app::Teleport teleport);

  // The record of the location where the heroine last spawned outside the attic; empty when it had none.
  const std::optional<app::CameraSetting>& Setting() const { return _setting; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    d("SceneManager", SceneManager);
    d("CameraLevelSettings", CameraLevelSettings);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void SetWorldCamera(engine::Node& camera);
  void SetAtticCamera(engine::Node& camera);

  std::optional<app::CameraSetting> _setting;
};

}  // namespace world
