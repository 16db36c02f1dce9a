#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/server_records.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/tasks/i_task_manager.h"
#include "progress/server_requests.h"

namespace progress {

// Asks the game server for the season standings and for one player's standing, and hands the rows to the
// standings window through its events. Offline nothing is asked (one line per kind per run) and nothing is
// raised. Main thread only.
class RatingsManager : public core::di::Injectable {
 public:
  using Rows = std::vector<std::optional<app::UserRatingInfo>>;

  engine::Ref<online::ITaskManager> TaskManager;

  // The rows in the server's order, empty ones kept as none; an empty list when no standings are available.
  engine::Event<Rows> StandingsRecieved;
  // The player's collected count, when the standings hold no row yet.
  engine::Event<std::int64_t> CollectedCountReceived;
  engine::Event<std::optional<app::UserRatingInfo>> FriendInfoReceived;

  // False when offline: nothing was asked, so no reply will come.
  bool RequestStandings();
  bool RequestUserRatingInfo(const std::string& vkId);

  void ParseStandingsInfo(const app::Package& reply);
  void ParseUserRatingInfo(const app::Package& reply);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("TaskManager", TaskManager);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  ServerRequests requests_{"RatingsManager"};
};

}  // namespace progress
