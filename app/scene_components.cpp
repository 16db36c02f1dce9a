#include "app/scene_components.h"

#include "app/localization/version_label.h"
#include "app/start_message.h"
#include "engine/component_registry.h"

namespace app {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<StartMessage>("StartMessage");
  engine::ComponentRegistry::Register<VersionLabel>("VersionLabel");
}

}  // namespace app
