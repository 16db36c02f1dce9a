#include "app/scene_components.h"

#include "app/localization/localization_initializer.h"
#include "app/localization/sound_language_initializer.h"
#include "app/localization/ui_image_localizer.h"
#include "app/localization/ui_text_code_localizer.h"
#include "app/localization/ui_text_localizer.h"
#include "app/localization/version_label.h"
#include "app/localization/video_localization.h"
#include "app/scenes/prefabs_provider.h"
#include "app/start_message.h"
#include "app/startup/android_alert_main.h"
#include "app/startup/ask_for_permissions.h"
#include "app/startup/check_version_controller.h"
#include "app/startup/load_controller.h"
#include "app/startup/version_checker.h"
#include "app/time/timer_on_label.h"
#include "engine/component_registry.h"
#include "engine/ui/button.h"
#include "engine/video_player.h"

namespace app {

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
  engine::ComponentRegistry::Register<LocalizationInitializer>("LocalizationInitializer");
  engine::ComponentRegistry::Register<SoundLanguageInitializer>("SoundLanguageInitializer");
  engine::ComponentRegistry::Register<UiTextLocalizer>("UiTextLocalizer");
  engine::ComponentRegistry::Register<UiTextCodeLocalizer>("UiTextCodeLocalizer");
  engine::ComponentRegistry::Register<UiImageLocalizer>("UiImageLocalizer");
  engine::ComponentRegistry::Register<VideoLocalization>("VideoLocalization");
}

}  // namespace app
