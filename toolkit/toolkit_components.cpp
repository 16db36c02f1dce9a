#include "toolkit/toolkit_components.h"

#include "engine/component_registry.h"
#include "engine/stand_in_components.h"
#include "toolkit/audio/sound_components.h"
#include "toolkit/debug/debug_components.h"
#include "toolkit/debug/debug_draw_settings.h"
#include "toolkit/pool/pool_preload_data.h"
#include "toolkit/pool/prefab_fx.h"

namespace toolkit {

void RegisterToolkitComponents() {
  engine::RegisterStandInComponents();
  engine::ComponentRegistry::Register<PrefabFX>("PrefabFX");
  engine::ComponentRegistry::Register<PoolPreloadInterface>("PoolPreloadInterface");
  engine::ComponentRegistry::Register<DebugDrawSettings>("DebugDrawSettings");
  engine::ComponentRegistry::Register<ErrorConsole>("ErrorConsole");
  engine::ComponentRegistry::Register<FPSMeter>("FPSMeter");
  engine::ComponentRegistry::Register<InputCapture>("InputCapture");
  engine::ComponentRegistry::Register<SoundBetweenEnableAndDisable>("SoundBetweenEnableAndDisable");
  engine::ComponentRegistry::Register<SoundOnStart>("SoundOnStart");
  engine::ComponentRegistry::Register<TapSound>("TapSound");
}

}  // namespace toolkit
