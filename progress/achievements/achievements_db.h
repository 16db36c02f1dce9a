#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/app/record_info.h"
#include "domain/progress/achievements_types.h"

namespace progress {

// One achievement chain of the design: the kind of deed it counts, its title key and its stages in order.
struct AchievementChainInfoScriptable {
  // One stage: its size in deeds and its reward amount.
  struct Stages {
    std::int32_t numberOfSteps = 0;
    std::int32_t numberOfAwards = 0;

    GLIMMER_RECORD(Stages, "AchievementChainInfoScriptable.Stages", DataContract, GLIMMER_FIELD(numberOfSteps),
                   GLIMMER_FIELD(numberOfAwards))
  };

  AchievementsTypes Type{};
  // Localisation key of the chain's title.
  std::string task = "Task description";
  // True: each stage starts where the previous one ended; false: every threshold is an absolute count.
  bool resetForEveryStage = false;
  std::vector<Stages> stages;
  // Sprite name in the atlases.
  std::string _achievementIcon;

  GLIMMER_RECORD(AchievementChainInfoScriptable, "AchievementChainInfoScriptable", DataContract, GLIMMER_FIELD(Type),
                 GLIMMER_FIELD(task), GLIMMER_FIELD(resetForEveryStage), GLIMMER_FIELD_FLAGS(stages, Array),
                 GLIMMER_FIELD(_achievementIcon))
};

// The achievement chains, a design data asset.
struct AchievementsDB {
  std::vector<AchievementChainInfoScriptable> Achievements;
  // Sprite name for a kind no definition has.
  std::string DefaultAchievementIcon;

  // The icon of the first definition of that kind, even when it names none; the default icon without one.
  const std::string& GetIcon(AchievementsTypes type) const {
    for (const AchievementChainInfoScriptable& info : Achievements)
      if (info.Type == type) return info._achievementIcon;
    return DefaultAchievementIcon;
  }

  GLIMMER_RECORD(AchievementsDB, "AchievementsDB", DataContract, GLIMMER_FIELD_FLAGS(Achievements, Array),
                 GLIMMER_FIELD(DefaultAchievementIcon))
};

}  // namespace progress
