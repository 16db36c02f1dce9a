#pragma once

#include "core/enum_info.h"

namespace app {

// The leagues of the seasons; None for what no league reserves.
#define GLIMMER_LEAGUE_NAMES(X) \
  X(None, 0) X(GrandEnchantress, 1) X(Diamond, 2) X(Platina, 3) X(Gold, 4) X(Silver, 5) X(Bronze, 6)
GLIMMER_ENUM(LeagueNames, GLIMMER_LEAGUE_NAMES)

}  // namespace app
