#include "toolkit/toolkit_components.h"

#include "engine/component_registry.h"
#include "engine/fsm/state_machine.h"
#include "engine/stand_in_components.h"
#include "toolkit/animation/animation_components.h"
#include "toolkit/audio/sound_components.h"
#include "toolkit/debug/debug_components.h"
#include "toolkit/debug/debug_draw_settings.h"
#include "toolkit/pool/pool_preload_data.h"
#include "toolkit/platform/android_hardware_button_manager.h"
#include "toolkit/platform/platform_initializer.h"
#include "toolkit/platform/version_label.h"
#include "toolkit/pool/prefab_fx.h"
#include "toolkit/prefab_ref.h"
#include "toolkit/resources_prefab_locator.h"
#include "toolkit/shared_material_detacher.h"
#include "toolkit/ui/active_selector.h"
#include "toolkit/ui/button_listener.h"
#include "toolkit/ui/tween_alpha_wrapper.h"
#include "toolkit/ui/typewriter_effect_wrapper.h"
#include "toolkit/ui/widget_wrappers.h"

namespace toolkit {

void RegisterToolkitComponents() {
  engine::RegisterStandInComponents();
  // The name is a literal, independent of the C++ type: a class can be renamed freely while its
  // string stays, but a changed string no longer fits files that carry the old one. This entry is
  // an engine type, registered without its namespace.
  engine::ComponentRegistry::Register<engine::fsm::StateMachine>("StateMachine");
  engine::ComponentRegistry::Register<PrefabFX>("PrefabFX");
  engine::ComponentRegistry::Register<PoolPreloadInterface>("PoolPreloadInterface");
  engine::ComponentRegistry::Register<DebugDrawSettings>("DebugDrawSettings");
  engine::ComponentRegistry::Register<ErrorConsole>("ErrorConsole");
  engine::ComponentRegistry::Register<FPSMeter>("FPSMeter");
  engine::ComponentRegistry::Register<InputCapture>("InputCapture");
  engine::ComponentRegistry::Register<SoundBetweenEnableAndDisable>("SoundBetweenEnableAndDisable");
  engine::ComponentRegistry::Register<SoundOnStart>("SoundOnStart");
  engine::ComponentRegistry::Register<TapSound>("TapSound");
  engine::ComponentRegistry::Register<PlatformInitializer>("PlatformInitializer");
  engine::ComponentRegistry::Register<VersionLabel>("VersionLabel");
  engine::ComponentRegistry::Register<AndroidHardwareButtonManager>("AndroidHardwareButtonManager");
  engine::ComponentRegistry::Register<ActiveSelector>("ActiveSelector");
  // Qualified: the game's own global-namespace button listener is another class.
  engine::ComponentRegistry::Register<ButtonListener>("Hollin.Ui.Common.ButtonListener");
  engine::ComponentRegistry::Register<UILabelWrapper>("UILabelWrapper");
  engine::ComponentRegistry::Register<UIProgressBarWrapper>("UIProgressBarWrapper");
  engine::ComponentRegistry::Register<UISliderWrapper>("UISliderWrapper");
  engine::ComponentRegistry::Register<UISpriteWrapper>("UISpriteWrapper");
  engine::ComponentRegistry::Register<UIToggleWrapper>("UIToggleWrapper");
  engine::ComponentRegistry::Register<UIToggledObjectsWrapper>("UIToggledObjectsWrapper");
  // Spelled "Ui" where the neighbouring wrappers have "UI"; type and string both keep that
  // spelling, so data must use it too.
  engine::ComponentRegistry::Register<UiTextureWrapper>("UiTextureWrapper");
  engine::ComponentRegistry::Register<TweenAlphaWrapper>("TweenAlphaWrapper");
  engine::ComponentRegistry::Register<TypewriterEffectWrapper>("TypewriterEffectWrapper");
  engine::ComponentRegistry::Register<PrefabRef>("PrefabRef");
  engine::ComponentRegistry::Register<ResourcesPrefabLocator>("ResourcesPrefabLocator");
  engine::ComponentRegistry::Register<SharedMaterialDetacher>("SharedMaterialDetacher");
  // Animation components have their own list in this function, so a new one is added there and
  // needs no line here.
  RegisterAnimationComponents();
}

}  // namespace toolkit
