#include "progress/ratings_manager.h"

#include <algorithm>
#include <exception>

#include "core/enum_info.h"
#include "engine/log.h"
#include "progress/season_replies.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace progress {
namespace {

void RatingsManagerLogFailure(app::PackageType type, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Log::Warning("[RatingsManager] " + core::EnumToString(type) + " failed: " + e.what());
  } catch (...) {
    engine::Log::Warning("[RatingsManager] " + core::EnumToString(type) + " failed");
  }
}

}  // namespace

RatingsManager::~RatingsManager() { alive_.reset(); }

bool RatingsManager::Send(app::PackageType type, std::vector<app::Json> args,
                          void (RatingsManager::*handler)(const app::Package&)) {
  online::ITaskManager* tasks = TaskManager.Get();
  if (!tasks || !tasks->ConnectedToServer()) {
    if (std::find(reportedOffline_.begin(), reportedOffline_.end(), type) == reportedOffline_.end()) {
      reportedOffline_.push_back(type);
      engine::Log::Info("[RatingsManager] Offline: " + core::EnumToString(type) + " waits for the server");
    }
    return false;
  }
  std::weak_ptr<bool> alive = alive_;
  tasks->ExecuteAsyncTask(type, std::move(args))
      ->Subscribe(
          [this, alive, handler](const app::Package& reply) {
            if (alive.lock()) (this->*handler)(reply);
          },
          [type](std::exception_ptr error) { RatingsManagerLogFailure(type, error); });
  return true;
}

bool RatingsManager::RequestStandings() {
  return Send(app::PackageType::StandingsData, {}, &RatingsManager::ParseStandingsInfo);
}

bool RatingsManager::RequestUserRatingInfo(const std::string& vkId) {
  return Send(app::PackageType::FriendStanding, {app::Json(vkId)}, &RatingsManager::ParseUserRatingInfo);
}

void RatingsManager::ParseStandingsInfo(const app::Package& reply) {
  std::string error;
  std::optional<StandingsReply> read = ReadStandingsReply(reply, error);
  if (!read) {
    engine::Log::Error("[RatingsManager] Malformed StandingsData reply: " + error);
    return;
  }
  if (!read->Available) {
    toolkit::DebugLogExtensions::LogError(*this, "Standings not obtained.");
    StandingsRecieved.Raise(Rows());
    return;
  }
  for (const auto& row : read->Rows)
    toolkit::DebugLogExtensions::LogWarning(*this, "GOT " + (row ? row->ToString() : std::string("NULL")));
  if (read->CollectedCount) {
    CollectedCountReceived.Raise(*read->CollectedCount);
    return;
  }
  StandingsRecieved.Raise(read->Rows);
}

void RatingsManager::ParseUserRatingInfo(const app::Package& reply) {
  std::string error;
  auto read = ReadFriendReply(reply, error);
  if (!read) {
    engine::Log::Error("[RatingsManager] Malformed FriendStanding reply: " + error);
    return;
  }
  FriendInfoReceived.Raise(*read);
}

}  // namespace progress
