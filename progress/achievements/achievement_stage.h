#pragma once

#include <cstdint>

namespace progress {

// One stage of a chain as counted: it completes when the kind's counter reaches actualTarget, and shows the
// progress from actualStartValue, out of target.
struct AchievementStage {
  AchievementStage(std::int32_t startValue, std::int32_t stageTarget, std::int32_t awards)
      : target(stageTarget - startValue), NumberOfAwards(awards), actualTarget(stageTarget),
        actualStartValue(startValue) {}

  // Kept in memory only; recomputed from the counter at start.
  bool isComplete = false;
  std::int32_t target = 0;
  std::int32_t NumberOfAwards = 0;
  std::int32_t actualTarget = 0;
  std::int32_t actualStartValue = 0;
};

}  // namespace progress
