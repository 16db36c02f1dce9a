#include "online/scene_components.h"

#include "engine/component_registry.h"
#include "online/tasks/task_manager.h"

namespace online {

void RegisterSceneComponents() { engine::ComponentRegistry::Register<TaskManager>("TaskManager"); }

}  // namespace online
