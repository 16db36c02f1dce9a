#pragma once

#include "engine/event.h"

namespace progress {

// The achievements window as the HUD's notice button, the phone and the scenarios reach it. Its mediator
// implements it and is registered under it.
class IAchievementMediator {
 public:
  virtual ~IAchievementMediator() = default;
  // Opens the window at the first completed chain.
  virtual void ShowCompletedAchievement() = 0;
  // Opens the window as it was left.
  virtual void Show() = 0;
  // Raised when the window was hidden.
  virtual engine::Event<>& Closed() = 0;
};

}  // namespace progress
