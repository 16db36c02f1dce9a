#pragma once

#include <string>

#include "core/enum_info.h"

namespace online {

// Event names.
#define GLIMMER_STATS_GROUP(X) \
  X(Location, 0) X(Item, 1) X(Shop, 2) X(IAP, 3) X(Offer, 4) X(Girl, 5) X(Attic, 6) X(Achieve, 7) X(None, 8)
GLIMMER_ENUM(StatsGroup, GLIMMER_STATS_GROUP)

// Parameter keys.
#define GLIMMER_STATS_EVENTS(X)                                                                               \
  X(Tutorial, 0) X(Attic, 1) X(Upgrade, 2) X(Unlock, 3) X(Main, 4) X(Magic, 5) X(Inventory, 6) X(Sell, 7)    \
  X(Buy, 8) X(Soft, 9) X(Hard, 10) X(Costume, 11) X(NewPlayer, 12) X(Premium, 13) X(Collector, 14) X(None, 15)
GLIMMER_ENUM(StatsEvents, GLIMMER_STATS_EVENTS)

// Parts of parameter values.
#define GLIMMER_STATS_POSTFIX(X)                                                                               \
  X(Passed, 0) X(Unlocked, 1) X(Taken, 2) X(Started, 3) X(Skip, 4) X(Finished, 5) X(Achieved, 6) X(Upgrade, 7) \
  X(Placed, 8) X(Talked, 9) X(Reached, 10) X(Photo, 11) X(Plant, 12) X(Ebrith, 13) X(Idrel, 14)              \
  X(Tirelle, 15) X(Olvane, 16) X(Slot, 17) X(Bought, 18) X(Battery, 19) X(CameraCharge, 20) X(Tool, 21)      \
  X(Buy, 22) X(Percent, 23) X(Get, 24) X(Use, 25) X(None, 26)
GLIMMER_ENUM(StatsPostfix, GLIMMER_STATS_POSTFIX)

// One tutorial milestone, set in the scenario data.
struct StatsParams {
  static constexpr const char* Underscore = "_";

  StatsGroup Group = StatsGroup::None;
  StatsEvents Event = StatsEvents::None;
  std::string Milestone;
  StatsPostfix Postfix = StatsPostfix::None;

  // The milestone, then "_" and the postfix unless it is None.
  std::string ShortParameter() const;
  // "<Group>_<Event>_" before the short parameter, each part left out when None.
  std::string FullParameter() const;
};

}  // namespace online
