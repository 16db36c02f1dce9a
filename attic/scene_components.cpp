#include "attic/scene_components.h"

#include "attic/attic_manager.h"
#include "attic/character_attic_agent.h"
#include "engine/component_registry.h"

namespace attic {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<CharacterAtticAgent>("CharacterAtticAgent");
  engine::ComponentRegistry::Register<AtticManager>("AtticManager");
}

}  // namespace attic
