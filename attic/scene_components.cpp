/*
 * Links each attic component class to the name that scene and template files use for it, so that a
 * component can be created from that text. Fourteen classes are entered in the engine's shared
 * registry one after another, then the animator state hooks are registered by a function of their
 * own. Nothing is kept here: the effect lives on in the registry.
 */
#include "attic/scene_components.h"

#include "attic/attic_manager.h"
#include "attic/heroines/attic_character_adjustment.h"
#include "attic/heroines/attic_lamp_switcher.h"
#include "attic/heroines/attic_show_hide_game_object.h"
#include "attic/heroines/attic_state_behaviours.h"
#include "attic/heroines/character_attic_agent.h"
#include "attic/heroines/character_attic_ai.h"
#include "attic/heroines/point_of_interest.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "attic/room/attic_slot_view.h"
#include "attic/room/attic_view.h"
#include "attic/wardrobe/character_choose_panel.h"
#include "attic/wardrobe/character_choose_window.h"
#include "attic/wardrobe/clothing_item.h"
#include "attic/wardrobe/girl_switch_toggle_ui.h"
#include "engine/component_registry.h"

namespace attic {

void RegisterSceneComponents() {
  // The string is the key that data files carry, separate from the class name in the template
  // argument. A class can be renamed freely, but changing the string cuts off the components
  // already written under it.
  engine::ComponentRegistry::Register<CharacterAtticAgent>("CharacterAtticAgent");
  engine::ComponentRegistry::Register<CharacterAtticAI>("CharacterAtticAI");
  engine::ComponentRegistry::Register<PointOfInterest>("PointOfInterest");
  engine::ComponentRegistry::Register<PointOfInterestController>("PointOfInterestController");
  engine::ComponentRegistry::Register<AtticLampSwitcher>("AtticLampSwitcher");
  engine::ComponentRegistry::Register<AtticShowHideGameObject>("AtticShowHideGameObject");
  engine::ComponentRegistry::Register<AtticCharacterAdjustment>("AtticCharacterAdjustment");
  engine::ComponentRegistry::Register<AtticManager>("AtticManager");
  engine::ComponentRegistry::Register<AtticView>("AtticView");
  engine::ComponentRegistry::Register<AtticSlotView>("AtticSlotView");
  engine::ComponentRegistry::Register<CharacterChoosePanel>("CharacterChoosePanel");
  engine::ComponentRegistry::Register<CharacterChooseWindow>("CharacterChooseWindow");
  engine::ComponentRegistry::Register<ClothingItem>("ClothingItem");
  engine::ComponentRegistry::Register<GirlSwitchToggleUI>("GirlSwitchToggleUI");
  // The heroines' attic animator controller names its hooks.
  RegisterAtticStateBehaviours();
}

}  // namespace attic
