#include "online/scene_components.h"

#include "engine/component_registry.h"
#include "online/permanent_offer_window.h"
#include "online/tasks/task_manager.h"

namespace online {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<TaskManager>("TaskManager");
  engine::ComponentRegistry::Register<PermanentOfferWindow>("PermanentOfferWindow");
}

}  // namespace online
