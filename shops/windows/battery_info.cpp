/*
 * Binds the restore-power label ahead of the base class's fields and writes the number with its
 * percent sign into it.
 */
#include "shops/windows/battery_info.h"

#include <string>

#include "engine/field_binder.h"

namespace shops {

void BatteryInfo::SetRestorePower(std::int32_t restorePower) {
  if (auto* label = _restorePower.Get()) label->SetText(std::to_string(restorePower) + Percent);
}

void BatteryInfo::DeclareFields(engine::FieldSink& f) {
  f("_restorePower", _restorePower);
  collecting::ChargeableInfo::DeclareFields(f);
}

}  // namespace shops
