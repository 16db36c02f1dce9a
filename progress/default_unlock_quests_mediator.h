#pragma once

#include "core/di/injectable.h"
#include "progress/i_unlock_quests_mediator.h"

namespace progress {

// Stands in until the unlock quests are built: no wait ever finishes, so nothing is ever raised.
class DefaultUnlockQuestsMediator final : public core::di::Injectable, public IUnlockQuestsMediator {
 public:
  engine::Event<world::InteractiveObjectID, bool>& ChangeTrackingState() override { return changeTrackingState_; }

 private:
  engine::Event<world::InteractiveObjectID, bool> changeTrackingState_;
};

}  // namespace progress
