#pragma once

#include <array>
#include <memory>

#include "domain/progress/daily_quest.h"

namespace progress {

// The daily quests as the story scenarios and the cheat panel drive them. The daily quest model implements
// it and is registered under it.
class IDailyQuestModel {
 public:
  virtual ~IDailyQuestModel() = default;
  // The four generator switches, in the order photo, plants, purchases, advertisements.
  virtual void GeneratorIsActive(const std::array<bool, 4>& active) = 0;
  // Appends a ready-made quest to the day's list.
  virtual void AddDailyQuest(std::shared_ptr<DailyQuest> dailyQuest) = 0;
  // Runs the daily refresh now.
  virtual void DEBUG_UpdateDailyQuests() = 0;
};

}  // namespace progress
