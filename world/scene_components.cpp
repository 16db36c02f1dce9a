/*
 * Ties component names, given as text, to their C++ types in the engine's registry. One function
 * makes all the entries, and no entry uses the result of another. It has to run before anything
 * asks the registry for one of these names. A new component needs its header included above, since
 * the template argument must be a known type, and its own line below.
 */
#include "world/scene_components.h"

#include "engine/component_registry.h"
#include "world/action_tap_processor.h"
#include "world/agent_state_behaviours.h"
#include "world/animation_ruler.h"
#include "world/cam_start_position_correction.h"
#include "world/camera_attic_start_position.h"
#include "world/camera_bounds.h"
#include "world/camera_fade_objects.h"
#include "world/camera_outline_effect.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_shadow_projector.h"
#include "world/camera_zoom_controller.h"
#include "world/car_animation_controller.h"
#include "world/change_camera_in_volume.h"
#include "world/collider_enabled_if_character_close.h"
#include "world/debug_city_teleport_item.h"
#include "world/follow_target_auto_offset.h"
#include "world/illumination_controller.h"
#include "world/input_receiver.h"
#include "world/interactive_object_kinds.h"
#include "world/life_cycle_listener.h"
#include "world/lightmap_editing_aids.h"
#include "world/lightmap_magic.h"
#include "world/lightmap_switcher.h"
#include "world/lm_controller_global_color.h"
#include "world/material_scripts.h"
#include "world/map/map_main_view.h"
#include "world/map/map_markers.h"
#include "world/map/unlocks_info_view.h"
#include "world/material_switcher.h"
#include "world/player_agent.h"
#include "world/player_spawn_point.h"
#include "world/player_teleporter.h"
#include "world/rain_controller.h"
#include "world/render_order.h"
#include "world/stop_manager.h"
#include "world/time_of_day_color_controller.h"
#include "world/toggle_objects.h"
#include "world/traffic_controller.h"
#include "world/video_camera.h"
#include "world/water_controllers.h"
#include "world/weather_indicator_view.h"

namespace world {

// Each string repeats its class name exactly, case and underscores included. The compiler does not
// check this: renaming a class leaves the old string in place, and a mistyped string still builds,
// so the two must be changed together with whatever refers to the component by name.
void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<VideoCamera>("VideoCamera");
  // The keys it reads are those in its DeclareFields: StartPoint, SpawnPointName and
  // CreatesHeroine. Its models and managers come by injection instead.
  engine::ComponentRegistry::Register<PlayerSpawnPoint>("PlayerSpawnPoint");
  // PlayerSpawnPoint looks for exactly this type on the heroine's node after instantiating her,
  // and logs an error if it is absent. Only the concrete class is listed, as IPlayerAgent is
  // abstract and cannot be created.
  engine::ComponentRegistry::Register<PlayerAgent>("PlayerAgent");
  engine::ComponentRegistry::Register<ColliderEnabledIfCharacterClose>("ColliderEnabledIfCharacterClose");
  engine::ComponentRegistry::Register<CamStartPositionCorrection>("CamStartPositionCorrection");
  engine::ComponentRegistry::Register<FollowTargetAutoOffset>("FollowTargetAutoOffset");
  engine::ComponentRegistry::Register<CameraAtticStartPosition>("CameraAtticStartPosition");
  engine::ComponentRegistry::Register<CameraFadeObjects>("CameraFadeObjects");
  // This type has no header of its own name in the list above; it arrives through another include,
  // so an include that looks unused may still be needed here.
  engine::ComponentRegistry::Register<CameraFadeRoots>("CameraFadeRoots");
  engine::ComponentRegistry::Register<InputReceiver>("InputReceiver");
  engine::ComponentRegistry::Register<ActionTapProcessor>("ActionTapProcessor");
  engine::ComponentRegistry::Register<DebugCityTeleportItem>("DebugCityTeleportItem");
  engine::ComponentRegistry::Register<AnimationRuler>("AnimationRuler");
  engine::ComponentRegistry::Register<LifeCycleListener>("LifeCycleListener");
  // Declares no fields of its own: its services are injected, and the particle system is taken
  // from the node it sits on.
  engine::ComponentRegistry::Register<RainController>("RainController");
  engine::ComponentRegistry::Register<WeatherIndicatorView>("WeatherIndicatorView");
  engine::ComponentRegistry::Register<ChangeCameraInVolume>("ChangeCameraInVolume");
  engine::ComponentRegistry::Register<MaterialSwitcher>("MaterialSwitcher");
  engine::ComponentRegistry::Register<CameraOutlineEffect>("CameraOutlineEffect");
  engine::ComponentRegistry::Register<CameraShadowProjector>("CameraShadowProjector");
  engine::ComponentRegistry::Register<CameraBounds>("CameraBounds");
  engine::ComponentRegistry::Register<CameraScrollController>("CameraScrollController");
  engine::ComponentRegistry::Register<CameraZoomController>("CameraZoomController");
  // Location dressing: lighting, traffic and material scripts.
  engine::ComponentRegistry::Register<LightmapMagic>("LightmapMagic");
  engine::ComponentRegistry::Register<LightmapSwitcher>("LightmapSwitcher");
  engine::ComponentRegistry::Register<LightmapPatcher>("LightmapPatcher");
  engine::ComponentRegistry::Register<LightmapBlender>("LightmapBlender");
  engine::ComponentRegistry::Register<LightMagicImportByTags>("LightMagicImportByTags");
  engine::ComponentRegistry::Register<LightProbeGroupBuilder>("LightProbeGroupBuilder");
  engine::ComponentRegistry::Register<IlluminationCoroutiner>("IlluminationCoroutiner");
  engine::ComponentRegistry::Register<LMControllerGlobalColor>("LMControllerGlobalColor");
  engine::ComponentRegistry::Register<TimeOfDayColorController>("TimeOfDayColorController");
  engine::ComponentRegistry::Register<ToggleObjects>("ToggleObjects");
  engine::ComponentRegistry::Register<TrafficController>("TrafficController");
  engine::ComponentRegistry::Register<CarAnimationController>("CarAnimationController");
  engine::ComponentRegistry::Register<StopManager>("StopManager");
  engine::ComponentRegistry::Register<PathPointView>("PathPointView");
  engine::ComponentRegistry::Register<WaterControllerSimple>("WaterControllerSimple");
  engine::ComponentRegistry::Register<WaterControllerSimpleGlobal>("WaterControllerSimpleGlobal");
  engine::ComponentRegistry::Register<WaterController_Curve>("WaterController_Curve");
  engine::ComponentRegistry::Register<WaterController_CurveGlobal>("WaterController_CurveGlobal");
  // These two classes are spelled in lower case with underscores, and their strings follow that
  // spelling rather than the style of the other entries.
  engine::ComponentRegistry::Register<change_material_RGBSaturation>("change_material_RGBSaturation");
  engine::ComponentRegistry::Register<change_materials>("change_materials");
  // Left at its defaults it still acts: it writes queue 2000 with a shift of 0 to the material
  // when the scene starts.
  engine::ComponentRegistry::Register<RenderOrder>("RenderOrder");
  engine::ComponentRegistry::Register<ReplaceMaterial>("ReplaceMaterial");
  // Works in OnCreate, whereas RenderOrder above waits for OnStart.
  engine::ComponentRegistry::Register<SimplifiedMesh>("SimplifiedMesh");
  // The class body is empty, so the entry adds no behaviour; it only gives the name a type to
  // resolve to.
  engine::ComponentRegistry::Register<VisibleCollider>("VisibleCollider");
  engine::ComponentRegistry::Register<Npc>("Npc");
  engine::ComponentRegistry::Register<Unlock>("Unlock");
  engine::ComponentRegistry::Register<LocationUpgrade>("LocationUpgrade");
  engine::ComponentRegistry::Register<Shop>("Shop");
  engine::ComponentRegistry::Register<Shop2D>("Shop2D");
  engine::ComponentRegistry::Register<AtticEntrance>("AtticEntrance");
  // Defaults to a radius of 2 and the spawn name "StartPoint", while the destination defaults to
  // EMPTY, for which the question gets an empty location name. The destination therefore has to be
  // set for each exit.
  engine::ComponentRegistry::Register<PlayerTeleporter>("PlayerTeleporter");
  engine::ComponentRegistry::Register<MapMainView>("MapMainView");
  engine::ComponentRegistry::Register<NewTeleportUIButton>("NewTeleportUIButton");
  engine::ComponentRegistry::Register<UIPlayerIconSprite>("UIPlayerIconSprite");
  engine::ComponentRegistry::Register<UICollectableIconSprite>("UICollectableIconSprite");
  engine::ComponentRegistry::Register<LocationTargetInfo>("LocationTargetInfo");
  engine::ComponentRegistry::Register<StarIndicator>("StarIndicator");
  engine::ComponentRegistry::Register<UnlockInfoButton>("UnlockInfoButton");
  engine::ComponentRegistry::Register<UnlocksInfoView>("UnlocksInfoView");
  engine::ComponentRegistry::Register<UnlockInfoElement>("UnlockInfoElement");
  engine::ComponentRegistry::Register<GradeUnlockObject>("GradeUnlockObject");
  engine::ComponentRegistry::Register<CollectableUnlockObject>("CollectableUnlockObject");
  // Called from here so that whoever sets up the scene components does not have to call it
  // separately.
  RegisterAgentStateBehaviours();
}

}  // namespace world
