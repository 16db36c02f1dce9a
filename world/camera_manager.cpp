/*
 * Adds and removes the components that drive the main camera as teleports start and finish. A
 * starting teleport strips them, a spawn outside the attic picks the location's record and places
 * the camera, and the completed teleport adds the attic or world set. The spawn has to come before
 * completion, because the follow component takes its distance from the record stored in _setting.
 */
#include "world/camera_manager.h"

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "world/cam_start_position_correction.h"
#include "world/camera_fade_objects.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/follow_target_auto_offset.h"

namespace world {
namespace {

template <class T>
void DestroyIfPresent(engine::Node& node) {
  if (T* component = node.GetComponent<T>()) engine::DestroyImmediate(component);
}

template <class T>
T& GetOrAdd(engine::Node& node) {
  // Reusing a component keeps its state and prevents duplicates when a setup step runs twice.
  if (T* component = node.GetComponent<T>()) return *component;
  return *node.AddComponent<T>();
}

}  // namespace

void CameraManager::OnInjected() {
  if (!SceneManager) return;
  SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &CameraManager::SetCameraSettings));
  SceneManager->OnTeleportStarted().Subscribe(engine::MakeDelegate(this, &CameraManager::DeleteAllComponents));
}

void CameraManager::OnDispose() {
  if (!SceneManager) return;
  // The delegates are built anew, so they must name the same object and methods as the
  // subscriptions in OnInjected.
  SceneManager->OnTeleportComplete().Unsubscribe(engine::MakeDelegate(this, &CameraManager::SetCameraSettings));
  SceneManager->OnTeleportStarted().Unsubscribe(engine::MakeDelegate(this, &CameraManager::DeleteAllComponents));
}

void CameraManager::SetStartPosition(engine::Node& spawner) {
  // Returning here leaves _setting untouched, so in the attic it still holds the record of the
  // last world spawn.
  if (!SceneManager || SceneManager->CurrentScene() == app::Teleport::TELEPORT_ATTIC) return;
  engine::Camera* camera = Camera.Get();
  if (!camera) {
    engine::Log::Error("[CameraManager] No main camera to place");
    return;
  }
  auto& correction = GetOrAdd<CamStartPositionCorrection>(camera->GetNode());
  // Cleared before the search, so a location without a record cannot inherit the previous
  // location's distance.
  _setting.reset();
  const app::Teleport location = SceneManager->CurrentScene();
  if (CameraLevelSettings) {
    for (const app::CameraSetting& setting : CameraLevelSettings->CameraSettings) {
      if (setting.Teleport == location) {
        // The first matching record wins; later duplicates for the same location are ignored.
        _setting = setting;
        break;
      }
    }
  }
  if (!_setting) {
    engine::Log::Warning("[CameraManager] No camera setting for " + core::EnumToString(location));
    return;
  }
  correction.DistanceFromChar = _setting->DistanceFromChar;
  correction.GlobalConstantRotation = _setting->GlobalConstantRotation;
  correction.Target = engine::Ref<engine::Node>::FromThis(&spawner);
  // Called only after all three fields are filled, since it computes the placement from them at
  // once.
  correction.CorrectPos();
}

void CameraManager::SetCameraSettings(app::Teleport teleport) {
  engine::Camera* camera = Camera.Get();
  if (!camera) {
    engine::Log::Error("[CameraManager] No main camera to set up");
    return;
  }
  // The argument decides here, whereas SetStartPosition asks the scene manager for the current
  // scene.
  if (teleport == app::Teleport::TELEPORT_ATTIC) {
    SetAtticCamera(camera->GetNode());
  } else {
    SetWorldCamera(camera->GetNode());
  }
}

void CameraManager::SetAtticCamera(engine::Node& camera) {
  // In the attic the player's fingers move the camera: each controller is built up inside the add, so the zoom
  // has placed the camera before the scroll first clamps it.
  GetOrAdd<CameraZoomController>(camera);
  GetOrAdd<CameraScrollController>(camera);
}

void CameraManager::SetWorldCamera(engine::Node& camera) {
  GetOrAdd<CameraFadeObjects>(camera);
  // Init runs only on a newly added component; one already present keeps the distance it was
  // given.
  if (!camera.GetComponent<FollowTargetAutoOffset>()) {
    // Without a record there is no distance to keep: the camera stays where the spawn left it.
    if (_setting) camera.AddComponent<FollowTargetAutoOffset>()->Init(_setting->DistanceFromChar);
  }
  // SetStartPosition normally added this one already; adding it here does not move the camera, as
  // CorrectPos is not called.
  GetOrAdd<CamStartPositionCorrection>(camera);
}

void CameraManager::DeleteAllComponents(app::Teleport /*teleport*/) {
  engine::Camera* camera = Camera.Get();
  if (!camera) return;
  engine::Node& node = camera->GetNode();
  // Each type is looked up separately, so one routine clears both the attic and the world set,
  // whichever is present.
  DestroyIfPresent<CameraFadeObjects>(node);
  DestroyIfPresent<FollowTargetAutoOffset>(node);
  DestroyIfPresent<CamStartPositionCorrection>(node);
  DestroyIfPresent<CameraZoomController>(node);
  DestroyIfPresent<CameraScrollController>(node);
}

}  // namespace world
