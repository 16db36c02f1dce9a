#pragma once

#include <string_view>
#include <utility>

namespace app {

// Where the design databases live in the authoring project; an authoring aid that the game does not read.
struct ConfigPaths {
  static constexpr std::string_view DefinitionsPath = "Assets/Resources/Definitions/";
  static constexpr std::string_view TexturesPath = "Assets/UIAssets/Textures/";
  // Design-database type name -> asset path.
  static constexpr std::pair<std::string_view, std::string_view> Paths[] = {
      {"ClothesDB", "Assets/Resources/Definitions/ClothesDB.asset"},
      {"ChargeToolsDb", "Assets/Resources/Definitions/ChargeToolsDb.asset"},
      {"AchievementsDB", "Assets/Resources/Definitions/AchievementsDB.asset"},
      {"MagicDB", "Assets/Resources/Definitions/MagicDB.asset"},
      {"SeasonConsumablesDb", "Assets/Resources/Definitions/SeasonConsumablesDb.asset"},
      {"ShopSlotsDB", "Assets/Resources/Definitions/ShopSlotsDb.asset"},
      {"AvatarsDb", "Assets/UIAssets/Textures/SplitAlpha/GirlsUIAtlas/AvatarsDb.asset"},
      {"LeagueIconsDb", "Assets/UIAssets/Textures/BaseUIAtlas/Leagues/LeagueIconsDb.asset"},
  };
};

}  // namespace app
