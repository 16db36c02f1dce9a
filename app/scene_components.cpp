/*
 * Fills the engine's component registry, pairing C++ component types with the text names by which
 * scene and template data refer to them. The list mixes the application's own components with a
 * few engine types, and it is written out by hand, so a type becomes known by name only through
 * its own line here.
 */
#include "app/scene_components.h"

#include "app/localization/localization_initializer.h"
#include "app/localization/sound_language_initializer.h"
#include "app/localization/ui_image_localizer.h"
#include "app/localization/ui_text_code_localizer.h"
#include "app/localization/ui_text_localizer.h"
#include "app/localization/version_label.h"
#include "app/localization/video_localization.h"
#include "app/models/skinned_mesh_manager.h"
#include "app/models/ui_element_opened_notificator.h"
#include "app/scenes/dont_destroy.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/scenes/show_hide_objects.h"
#include "app/scenes/sound_controller.h"
#include "app/start_message.h"
#include "app/startup/android_alert_main.h"
#include "app/startup/ask_for_permissions.h"
#include "app/startup/check_version_controller.h"
#include "app/startup/load_controller.h"
#include "app/startup/version_checker.h"
#include "app/time/timer_on_label.h"
#include "engine/component_registry.h"
#include "engine/render_records.h"
#include "engine/ui/button.h"
#include "engine/video_player.h"

namespace app {

// The string is a contract with the data, independent of the C++ name: a class can be renamed or
// moved to another namespace freely as long as its string stays, while a changed string no longer
// matches files that use the old one. A new component needs both its header above and a line here.
void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<StartMessage>("StartMessage");
  engine::ComponentRegistry::Register<engine::VideoPlayer>("VideoPlayer");
  engine::ComponentRegistry::Register<engine::ui::Button>("Button");
  engine::ComponentRegistry::Register<AndroidAlertMain>("AndroidAlertMain");
  engine::ComponentRegistry::Register<AskForPermissions>("AskForPermissions");
  engine::ComponentRegistry::Register<VersionChecker>("VersionChecker");
  engine::ComponentRegistry::Register<CheckVersionController>("CheckVersionController");
  engine::ComponentRegistry::Register<LoadController>("LoadController");
  // The interface library has its own plain version label under the short name.
  engine::ComponentRegistry::Register<VersionLabel>("Zerv.BuildUtils.VersionLabel");
  engine::ComponentRegistry::Register<PrefabsProvider>("PrefabsProvider");
  engine::ComponentRegistry::Register<TimerOnLabel>("TimerOnLabel");
  // Its _uiWindow field is bound by name as well, and stays at Map when the data does not set it.
  engine::ComponentRegistry::Register<UIElementOpenedNotificator>("UIElementOpenedNotificator");
  engine::ComponentRegistry::Register<LocalizationInitializer>("LocalizationInitializer");
  engine::ComponentRegistry::Register<SoundLanguageInitializer>("SoundLanguageInitializer");
  engine::ComponentRegistry::Register<UiTextLocalizer>("UiTextLocalizer");
  engine::ComponentRegistry::Register<UiTextCodeLocalizer>("UiTextCodeLocalizer");
  engine::ComponentRegistry::Register<UiImageLocalizer>("UiImageLocalizer");
  engine::ComponentRegistry::Register<VideoLocalization>("VideoLocalization");
  engine::ComponentRegistry::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
  // PlayerModel looks this component up on a heroine's node to find the body and head renderers,
  // so a template without it keeps its clothes and logs an error. The renderers it refers to are
  // of the SkinnedMeshRenderer type registered just above.
  engine::ComponentRegistry::Register<SkinnedMeshManager>("SkinnedMeshManager");
  engine::ComponentRegistry::Register<DontDestroy>("DontDestroy");
  engine::ComponentRegistry::Register<ShowHideObjects>("ShowHideObjects");
  engine::ComponentRegistry::Register<SoundController>("SoundController");
  engine::ComponentRegistry::Register<RenderTextureManager>("RenderTextureManager");
}

}  // namespace app
