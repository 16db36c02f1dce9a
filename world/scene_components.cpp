#include "world/scene_components.h"

#include "engine/component_registry.h"
#include "world/video_camera.h"

namespace world {

void RegisterSceneComponents() { engine::ComponentRegistry::Register<VideoCamera>("VideoCamera"); }

}  // namespace world
