#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/app/record_info.h"

namespace progress {

// The icon of one league, by the league's name as the server sends it.
struct LeagueIcon {
  std::string LeagueName;
  // Sprite name in the atlases.
  std::string Sprite;

  GLIMMER_RECORD(LeagueIcon, "LeagueIcon", DataContract, GLIMMER_FIELD(LeagueName), GLIMMER_FIELD(Sprite))
};

// The league icons of the season window and the standings, a design data asset.
struct LeagueIconsDb {
  std::string DefaultLeagueIcon;
  std::vector<LeagueIcon> Icons;

  // The sprite of the first icon named exactly so (the name is the server's, so no case folding); the
  // default for any other name.
  const std::string& GetLeagueIcon(std::string_view leagueName) const {
    for (const LeagueIcon& icon : Icons)
      if (icon.LeagueName == leagueName) return icon.Sprite;
    return DefaultLeagueIcon;
  }

  GLIMMER_RECORD(LeagueIconsDb, "LeagueIconsDb", DataContract, GLIMMER_FIELD(DefaultLeagueIcon),
                 GLIMMER_FIELD_FLAGS(Icons, Array))
};

}  // namespace progress
