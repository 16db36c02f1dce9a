#pragma once

#include "core/date_time.h"
#include "core/enum_info.h"
#include "domain/app/currency.h"
#include "domain/app/record_info.h"

namespace progress {

#define GLIMMER_SEASON_CONSUMABLE_TYPE(X) X(Bait, 0) X(Lens, 1) X(Tripod, 2)
GLIMMER_ENUM(SeasonConsumableType, GLIMMER_SEASON_CONSUMABLE_TYPE)

// A season consumable in effect until ExpireTime (UTC). Not a data contract: both members may be absent.
struct SeasonConsumableState {
  app::CurrencyType Currency{};
  core::DateTime ExpireTime;

  GLIMMER_RECORD(SeasonConsumableState, "SeasonConsumables.SeasonConsumableState", Plain, GLIMMER_FIELD(Currency),
                 GLIMMER_FIELD(ExpireTime))
};

}  // namespace progress
