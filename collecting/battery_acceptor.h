#pragma once

#include "collecting/charge_tools_db.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace collecting {

// The drop target of the charge window: a battery dragged from a slot that holds some is accepted.
class BatteryAcceptor : public engine::Behaviour, public engine::ui::IDrop {
 public:
  engine::Event<const Battery*> BatteryDrop;

  void OnDrop(const engine::ui::PointerData& pointer) override;
};

}  // namespace collecting
