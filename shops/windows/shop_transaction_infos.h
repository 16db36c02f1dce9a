#pragma once

#include <memory>
#include <string>

#include "collecting/charge_tools_db.h"
#include "collecting/tool_info.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "progress/season_consumables_db.h"
#include "shops/windows/battery_info.h"
#include "ui/widgets/consumables_info_view.h"

namespace shops {

// The quantity dialog's info panel: the block of a charge tool, of a battery or of a season consumable, at
// most one shown. Cards and decorations have none.
class ShopTransactionInfos : public core::di::SceneObject {
 public:
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  std::shared_ptr<progress::SeasonConsumablesDb> SeasonConsumablesDb;

  engine::Ref<BatteryInfo> _batteryInfo;
  engine::Ref<collecting::ToolInfo> _toolInfo;
  engine::Ref<ui::ConsumablesInfoView> _consumablesInfoView;

  // The block of the ware with that id, or none with an error line.
  void FillInfo(const std::string& id);
  void SwitchInfosOff();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace shops
