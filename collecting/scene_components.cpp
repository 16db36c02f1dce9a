/*
 * Makes the collecting module's components known to the engine's component registry, pairing each
 * class with a string equal to its name without the namespace. A single call enters them all, and
 * the function keeps no state of its own.
 */
#include "collecting/scene_components.h"

#include "collecting/battery_acceptor.h"
#include "collecting/cards/card_animation.h"
#include "collecting/cards/card_new_ui.h"
#include "collecting/collectables/collectable_presentation.h"
#include "collecting/collectables/collectable_spawn_point.h"
#include "collecting/collectables/collectible_behaviour.h"
#include "collecting/collectable_info/collectable_card_rotator.h"
#include "collecting/collectable_info/collectable_card_view.h"
#include "collecting/collectable_info/collectable_info_carousel_view.h"
#include "collecting/collectable_info/collectable_info_main_view.h"
#include "collecting/collectable_info/collectable_info_view.h"
#include "collecting/cutting/cut_plant_view.h"
#include "collecting/cutting/plants_progress_view.h"
#include "collecting/encyclopedia/encyclopedia_bookmark_view.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_view.h"
#include "collecting/encyclopedia/encyclopedia_collectables_tab_view.h"
#include "collecting/encyclopedia/encyclopedia_main_view.h"
#include "collecting/magic/magic_main_view_new.h"
#include "collecting/magic/magic_spell_view.h"
#include "collecting/magic/magic_timer.h"
#include "collecting/magic/magic_timer_new.h"
#include "collecting/magic/spell_animation.h"
#include "collecting/magic/magic_view.h"
#include "collecting/photo/photo_camera_animation.h"
#include "collecting/photo/photo_slider_bar_view_new.h"
#include "collecting/battery_inventory_slot_view.h"
#include "collecting/battery_view.h"
#include "collecting/charge_tool_view.h"
#include "collecting/charge_tools_time_manager.h"
#include "collecting/charge_tools_window_view.h"
#include "collecting/chargeable_info.h"
#include "collecting/season_consumable_item_view.h"
#include "collecting/tool_info.h"
#include "engine/component_registry.h"

namespace collecting {

// Each class is a template argument, so its definition has to come in through the includes above;
// a new component needs both the include and a line here. The strings are plain literals that the
// compiler does not compare with the class: after a class is renamed, the old string stays
// registered until it is edited by hand.
void RegisterSceneComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ChargeToolsTimeManager>("ChargeToolsTimeManager");
  ComponentRegistry::Register<BatteryInventorySlotView>("BatteryInventorySlotView");
  ComponentRegistry::Register<ChargeToolsWindowView>("ChargeToolsWindowView");
  ComponentRegistry::Register<BatteryAcceptor>("BatteryAcceptor");
  ComponentRegistry::Register<BatteryView>("BatteryView");
  ComponentRegistry::Register<ChargeableInfo>("ChargeableInfo");
  ComponentRegistry::Register<ToolInfo>("ToolInfo");
  ComponentRegistry::Register<SeasonConsumableItemView>("SeasonConsumableItemView");
  ComponentRegistry::Register<ChargeToolView>("ChargeToolView");
  ComponentRegistry::Register<CardAnimation>("CardAnimation");
  ComponentRegistry::Register<CardNewUi>("CardNewUi");
  // The photo window shows its result through the _card field, a reference to CardNewUi, so this
  // entry and the one above it serve the same window.
  ComponentRegistry::Register<PhotoSliderBarViewNew>("PhotoSliderBarViewNew");
  // This class is driven by name a second time after registration: OnAnimationEvent compares the
  // function names of clip events with its own literals, so those names have to agree with the
  // clips.
  ComponentRegistry::Register<PhotoCameraAnimation>("PhotoCameraAnimation");
  ComponentRegistry::Register<PlantsProgressView>("PlantsProgressView");
  ComponentRegistry::Register<CutPlantView>("CutPlantView");
  ComponentRegistry::Register<CollectableSpawnPoint>("CollectableSpawnPoint");
  ComponentRegistry::Register<FamiliarBehaviour>("FamiliarBehaviour");
  ComponentRegistry::Register<PlantBehaviour>("PlantBehaviour");
  ComponentRegistry::Register<BillboardBehaviour>("BillboardBehaviour");
  ComponentRegistry::Register<CollectIconBehaviour>("CollectIconBehaviour");
  ComponentRegistry::Register<InteractiveArrowBehaviour>("InteractiveArrowBehaviour");
  ComponentRegistry::Register<MagicSpellView>("MagicSpellView");
  ComponentRegistry::Register<MagicView>("MagicView");
  ComponentRegistry::Register<MagicMainViewNew>("MagicMainViewNew");
  // Registered under a name of its own beside MagicTimer. The two timer fields of SpellAnimation
  // are typed to MagicTimerNew, so the two entries are not interchangeable there.
  ComponentRegistry::Register<MagicTimerNew>("MagicTimerNew");
  ComponentRegistry::Register<MagicTimer>("MagicTimer");
  // The shifting methods are called from event bindings in a scene and have no callers in code. A
  // search for callers therefore finds nothing, which does not make the class or this line
  // removable.
  ComponentRegistry::Register<SpellAnimation>("SpellAnimation");
  ComponentRegistry::Register<EncyclopediaMainView>("EncyclopediaMainView");
  ComponentRegistry::Register<EncyclopediaBookmarkView>("EncyclopediaBookmarkView");
  ComponentRegistry::Register<EncyclopediaCollectablesTabView>("EncyclopediaCollectablesTabView");
  ComponentRegistry::Register<EncyclopediaCollectableItemView>("EncyclopediaCollectableItemView");
  ComponentRegistry::Register<CollectableInfoMainView>("CollectableInfoMainView");
  ComponentRegistry::Register<CollectableInfoCarouselView>("CollectableInfoCarouselView");
  ComponentRegistry::Register<CollectableCardView>("CollectableCardView");
  ComponentRegistry::Register<CollectableCardRotator>("CollectableCardRotator");
  ComponentRegistry::Register<CollectableInfoView>("CollectableInfoView");
}

}  // namespace collecting
