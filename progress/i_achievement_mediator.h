#pragma once

namespace progress {

// The achievements window as the HUD's notice button and the phone open it. Its mediator implements it and
// is registered under it.
class IAchievementMediator {
 public:
  virtual ~IAchievementMediator() = default;
  // Opens the window at the first completed chain.
  virtual void ShowCompletedAchievement() = 0;
  // Opens the window as it was left.
  virtual void Show() = 0;
};

}  // namespace progress
