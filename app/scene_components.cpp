#include "app/scene_components.h"

#include "app/start_message.h"
#include "engine/component_registry.h"

namespace app {

void RegisterSceneComponents() { engine::ComponentRegistry::Register<StartMessage>("StartMessage"); }

}  // namespace app
