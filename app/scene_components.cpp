#include "app/scene_components.h"

#include "app/localization/version_label.h"
#include "app/models/skinned_mesh_manager.h"
#include "app/scenes/dont_destroy.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/scenes/show_hide_objects.h"
#include "app/scenes/sound_controller.h"
#include "app/start_message.h"
#include "attic/character_attic_agent.h"
#include "engine/component_registry.h"
#include "engine/render_records.h"

namespace app {

void RegisterSceneComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<StartMessage>("StartMessage");
  ComponentRegistry::Register<VersionLabel>("VersionLabel");
  ComponentRegistry::Register<engine::Camera>("Camera");
  ComponentRegistry::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
  ComponentRegistry::Register<SkinnedMeshManager>("SkinnedMeshManager");
  ComponentRegistry::Register<attic::CharacterAtticAgent>("CharacterAtticAgent");
  ComponentRegistry::Register<DontDestroy>("DontDestroy");
  ComponentRegistry::Register<ShowHideObjects>("ShowHideObjects");
  ComponentRegistry::Register<SoundController>("SoundController");
  ComponentRegistry::Register<PrefabsProvider>("PrefabsProvider");
  ComponentRegistry::Register<RenderTextureManager>("RenderTextureManager");
}

}  // namespace app
