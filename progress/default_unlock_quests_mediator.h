#pragma once

#include "core/di/injectable.h"
#include "progress/i_unlock_quests_mediator.h"

namespace progress {

// A silent stand-in for the unlock quests' bridge (UnlockQuestsMediator is the one the game registers), for
// fixtures that raise the tracking changes themselves.
class DefaultUnlockQuestsMediator final : public core::di::Injectable, public IUnlockQuestsMediator {
 public:
  engine::Event<world::InteractiveObjectID, bool>& ChangeTrackingState() override { return changeTrackingState_; }

 private:
  engine::Event<world::InteractiveObjectID, bool> changeTrackingState_;
};

}  // namespace progress
