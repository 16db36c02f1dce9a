#pragma once

#include "core/di/injectable.h"
#include "progress/i_seasons_manager.h"

namespace progress {

// The seasons while the game has no season service: no season is known, none is open or lasts, and no
// league is known.
class ClosedSeasonsManager final : public core::di::Injectable, public ISeasonsManager {
 public:
  bool IsSeasonOpen() const override { return false; }
  core::TimeSpan GetSeasonDuration() const override { return core::TimeSpan(); }
  const app::Season* CurrentSeason() const override { return nullptr; }
  const LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues_; }

 private:
  LeaguesAndEntitiesList leagues_;
};

}  // namespace progress
