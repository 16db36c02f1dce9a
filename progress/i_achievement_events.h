#pragma once

#include <cstdint>

#include "domain/progress/achievements_types.h"
#include "engine/event.h"

namespace progress {

// The achievements' paid stages as the analytics listen to them. The achievement mediator implements it and
// is registered under it.
class IAchievementEvents {
 public:
  virtual ~IAchievementEvents() = default;
  // Raised after the reward of an achievement stage was paid: the chain and its stage.
  virtual engine::Event<AchievementsTypes, std::int32_t>& OnAchievementRecieved() = 0;
};

}  // namespace progress
