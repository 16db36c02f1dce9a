#pragma once

#include <array>

namespace progress {

// The daily quests as the cheat panel drives them. The daily quest model implements it and is registered
// under it.
class IDailyQuestModel {
 public:
  virtual ~IDailyQuestModel() = default;
  // The four generator switches, in the order photo, plants, purchases, advertisements.
  virtual void GeneratorIsActive(const std::array<bool, 4>& active) = 0;
  // Runs the daily refresh now.
  virtual void DEBUG_UpdateDailyQuests() = 0;
};

}  // namespace progress
