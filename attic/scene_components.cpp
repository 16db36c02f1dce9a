#include "attic/scene_components.h"

#include "attic/attic_manager.h"
#include "attic/character_attic_agent.h"
#include "attic/room/attic_slot_view.h"
#include "attic/room/attic_view.h"
#include "attic/wardrobe/character_choose_window.h"
#include "attic/wardrobe/clothing_item.h"
#include "attic/wardrobe/girl_switch_toggle_ui.h"
#include "engine/component_registry.h"

namespace attic {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<CharacterAtticAgent>("CharacterAtticAgent");
  engine::ComponentRegistry::Register<AtticManager>("AtticManager");
  engine::ComponentRegistry::Register<AtticView>("AtticView");
  engine::ComponentRegistry::Register<AtticSlotView>("AtticSlotView");
  engine::ComponentRegistry::Register<CharacterChooseWindow>("CharacterChooseWindow");
  engine::ComponentRegistry::Register<ClothingItem>("ClothingItem");
  engine::ComponentRegistry::Register<GirlSwitchToggleUI>("GirlSwitchToggleUI");
}

}  // namespace attic
