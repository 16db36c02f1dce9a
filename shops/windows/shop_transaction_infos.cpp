/*
 * Shows the info block that fits an item id. FillInfo hides all three blocks, then tries the id as
 * a charge tool, a battery and a season consumable, in that order, and stops at the first match.
 * The injected databases may be null, in which case their lookups are skipped.
 */
#include "shops/windows/shop_transaction_infos.h"

#include "app/localization/localization.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace shops {
namespace {

// A key with no translation is returned as it is, so the block shows the key and not an empty
// text.
std::string LocalizedDescription(const std::string& key) { return app::Localization::Get(key).value_or(key); }

}  // namespace

void ShopTransactionInfos::DeclareFields(engine::FieldSink& f) {
  f("_batteryInfo", _batteryInfo);
  f("_toolInfo", _toolInfo);
  f("_consumablesInfoView", _consumablesInfoView);
  core::di::SceneObject::DeclareFields(f);
}

void ShopTransactionInfos::DeclareDependencies(core::di::DependencySink& d) {
  d("ChargeToolsDb", ChargeToolsDb);
  d("SeasonConsumablesDb", SeasonConsumablesDb);
  core::di::SceneObject::DeclareDependencies(d);
}

void ShopTransactionInfos::SwitchInfosOff() {
  engine::SetActive(_batteryInfo, false);
  engine::SetActive(_toolInfo, false);
  engine::SetActive(_consumablesInfoView, false);
}

void ShopTransactionInfos::FillInfo(const std::string& id) {
  SwitchInfosOff();
  if (ChargeToolsDb) {
    if (const collecting::ChargeDbItem* tool = ChargeToolsDb->GetToolById(id)) {
      if (auto* info = _toolInfo.Get()) {
        info->SetDescription(LocalizedDescription(tool->Description));
        info->SetParameters(tool->RestoreSpeed(), tool->MaxCharge, tool->ActionDelta);
        info->GetNode().SetActive(true);
      }
      // Returns even when no block is bound, because the id was found: the error at the end is for
      // ids that no lookup knows.
      return;
    }
    if (const collecting::Battery* battery = ChargeToolsDb->GetBatteryById(id)) {
      if (auto* info = _batteryInfo.Get()) {
        info->SetDescription(LocalizedDescription(battery->Description));
        info->SetRestorePower(battery->RestorePowerPercented());
        info->GetNode().SetActive(true);
      }
      return;
    }
  }
  if (const progress::SeasonConsumable* consumable = SeasonConsumablesDb ? SeasonConsumablesDb->GetById(id) : nullptr) {
    if (auto* info = _consumablesInfoView.Get()) {
      if (auto text = app::Localization::Get(consumable->Description)) info->SetDescription(*text);
      info->GetNode().SetActive(true);
    }
    return;
  }
  // Reached for an id that none of the lookups found, also when a database is absent. The blocks
  // were switched off at the start, so the panel stays empty.
  engine::Log::Error("Transaction window can't find an item by id " + id);
}

}  // namespace shops
