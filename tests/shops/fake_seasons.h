#pragma once

#include <optional>

#include "core/date_time.h"
#include "progress/i_seasons_manager.h"

namespace shops::testing {

// The season service as the server leaves it: no season until one is set, then open or closed.
struct FakeSeasons final : progress::ISeasonsManager {
  std::optional<app::Season> season;
  bool open = false;
  progress::LeaguesAndEntitiesList leagues;

  bool IsSeasonOpen() const override { return season && open; }
  core::TimeSpan GetSeasonDuration() const override { return {}; }
  const app::Season* CurrentSeason() const override { return season ? &*season : nullptr; }
  const progress::LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues; }
};

}  // namespace shops::testing
