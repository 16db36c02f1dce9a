#include "world/scene_components.h"

#include "engine/component_registry.h"
#include "world/cam_start_position_correction.h"
#include "world/camera_attic_start_position.h"
#include "world/camera_fade_objects.h"
#include "world/collider_enabled_if_character_close.h"
#include "world/follow_target_auto_offset.h"
#include "world/player_agent.h"
#include "world/player_spawn_point.h"
#include "world/video_camera.h"

namespace world {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<VideoCamera>("VideoCamera");
  engine::ComponentRegistry::Register<PlayerSpawnPoint>("PlayerSpawnPoint");
  engine::ComponentRegistry::Register<PlayerAgent>("PlayerAgent");
  engine::ComponentRegistry::Register<ColliderEnabledIfCharacterClose>("ColliderEnabledIfCharacterClose");
  engine::ComponentRegistry::Register<CamStartPositionCorrection>("CamStartPositionCorrection");
  engine::ComponentRegistry::Register<FollowTargetAutoOffset>("FollowTargetAutoOffset");
  engine::ComponentRegistry::Register<CameraAtticStartPosition>("CameraAtticStartPosition");
  engine::ComponentRegistry::Register<CameraFadeObjects>("CameraFadeObjects");
  engine::ComponentRegistry::Register<CameraFadeRoots>("CameraFadeRoots");
}

}  // namespace world
