#pragma once

#include <cstdint>

#include "collecting/chargeable_info.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace shops {

// A battery's block of the quantity dialog: its description and the share of a charge it restores.
class BatteryInfo : public collecting::ChargeableInfo {
 public:
  static constexpr const char* Percent = "%";

  engine::Ref<engine::ui::Text> _restorePower;

  // "<restorePower>%".
  void SetRestorePower(std::int32_t restorePower);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace shops
