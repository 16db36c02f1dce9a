/*
 * Gives a new charge record its starting values, with one zero-charge state for each of the two
 * chargeable tools.
 */
#include "domain/collecting/charge_tools_state.h"

namespace collecting {

// OffGameTime has to stay declared before BatteriesBoughtWithSoft, because members initialize in
// declaration order and the second reads the first.
ChargeToolsState::ChargeToolsState()
    : OffGameTime(core::DeviceClock::UtcNow()), BatteriesBoughtWithSoft{OffGameTime, 0} {
  ToolsState.insert_or_assign(ToolType::CameraCharge, std::make_shared<ChargeToolState>());
  ToolsState.insert_or_assign(ToolType::ShovelCharge, std::make_shared<ChargeToolState>());
}

}  // namespace collecting
