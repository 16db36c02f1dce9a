#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/state/season_records.h"
#include "core/date_time.h"
#include "core/time_span.h"
#include "engine/event.h"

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
  // The window's borders in UTC; the largest date-time while no season is known (the answers below are
  // those of no season, so a stand-in need not give them).
  virtual core::DateTime NextEnd() const { return core::DateTime::MaxValue(); }
  virtual core::DateTime NextStart() const { return core::DateTime::MaxValue(); }
  virtual core::DateTime PrevStart() const { return core::DateTime::MaxValue(); }
  // A valid season reply has arrived in this run.
  virtual bool HasSeasonData() const { return false; }

  // Raised after each season reply, before its leagues arrive.
  engine::Event<>& SeasonDataReceived() { return seasonDataReceived_; }

 protected:
  engine::Event<> seasonDataReceived_;
};

}  // namespace progress
