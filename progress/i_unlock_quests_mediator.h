#pragma once

#include "domain/world/interactive_object_id.h"
#include "engine/event.h"

namespace progress {

// The unlock and upgrade quests as the tappable objects follow them: ChangeTrackingState(id, b) says that the
// object's unlock or upgrade has (or no longer has) a finished wait that asks to be collected. The unlock
// quests' mediator implements it and is registered under it.
class IUnlockQuestsMediator {
 public:
  virtual ~IUnlockQuestsMediator() = default;
  virtual engine::Event<world::InteractiveObjectID, bool>& ChangeTrackingState() = 0;
};

}  // namespace progress
