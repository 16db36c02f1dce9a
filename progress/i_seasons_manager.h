#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/state/season_records.h"
#include "core/time_span.h"

namespace progress {

// The leagues known from the server, each with the entities its rewards give, in arrival order.
using LeaguesAndEntitiesList = std::vector<std::pair<app::League, std::vector<app::Entity>>>;

// The current season, as the collecting windows and the shops read it.
class ISeasonsManager {
 public:
  virtual ~ISeasonsManager() = default;
  // The current season's window is on.
  virtual bool IsSeasonOpen() const = 0;
  // The current season's end minus its start.
  virtual core::TimeSpan GetSeasonDuration() const = 0;
  // The last season received from the server; none until one has arrived.
  virtual const app::Season* CurrentSeason() const = 0;
  // Empty until the leagues have arrived.
  virtual const LeaguesAndEntitiesList& LeaguesAndEntities() const = 0;
};

}  // namespace progress
