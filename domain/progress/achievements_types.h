#pragma once

#include "core/enum_info.h"

namespace progress {

// One value per kind of deed; the achievement maps of the game state are keyed by these names.
#define GLIMMER_ACHIEVEMENTS_TYPES(X)                                                                          \
  X(PhotoOfFamiliarAny, 0) X(PhotoOfFamiliarRare, 1) X(CollectPlantAny, 2) X(CollectPlantRare, 3) X(UseMagic, 4)  \
  X(UpgradeAttic, 5) X(UpgradePark, 6) X(UpgradeCity, 7) X(UpgradeForest, 8) X(DoUnlock, 9) X(HelpCitizens, 10)  \
  X(SpendGold, 11) X(SpendCrystals, 12) X(GetUniqueFrame, 13) X(GetUniqueVase, 14) X(GetUniqueClothes, 15)      \
  X(BatteryUsed, 16) X(BuyNewCamera, 17) X(BuyNewTool, 18) X(IncreaseInventory, 19) X(CompleteAchievement, 20)   \
  X(CompleteSeason, 21) X(CompleteLeague, 22) X(GetPlayingFriends, 23)
GLIMMER_ENUM(AchievementsTypes, GLIMMER_ACHIEVEMENTS_TYPES)

}  // namespace progress
