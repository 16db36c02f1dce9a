#include "attic/scene_components.h"

#include "attic/character_attic_agent.h"
#include "engine/component_registry.h"

namespace attic {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<CharacterAtticAgent>("CharacterAtticAgent");
}

}  // namespace attic
