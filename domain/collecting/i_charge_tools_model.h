#pragma once

#include "domain/collecting/charge_tools_state.h"

namespace collecting {

// The charge tools as the collecting step of character control spends them. The charge tools model
// implements it.
class IChargeToolsModel {
 public:
  virtual ~IChargeToolsModel() = default;
  // Spends one use of the tool's charge.
  virtual void RemoveDeltaCharge(ToolType tool) = 0;
};

}  // namespace collecting
