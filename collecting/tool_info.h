#pragma once

#include <cstdint>

#include "collecting/chargeable_info.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace collecting {

// A tool's figures: restore speed per hour, maximum charge and charge per use, with its description.
class ToolInfo : public ChargeableInfo {
 public:
  engine::Ref<engine::ui::Text> _restoreSpeed;
  engine::Ref<engine::ui::Text> _maxCharge;
  engine::Ref<engine::ui::Text> _actionDelta;

  // "<speed> <unit>/<hour>", "<max> <unit>", "<delta> <unit>" with the localised unit and hour.
  void SetParameters(std::int32_t restoreSpeed, std::int32_t maxCharge, std::int32_t actionDelta);
  // Every text empty: there is no tool to describe.
  void Clear();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace collecting
