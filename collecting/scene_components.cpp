#include "collecting/scene_components.h"

#include "collecting/battery_acceptor.h"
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
}

}  // namespace collecting
