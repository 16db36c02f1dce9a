/*
 * Sends the two standings requests and turns their replies into events. Each request passes a
 * callback that hands the reply to its own parser, and a malformed reply is logged without raising
 * an event. A well-formed standings reply raises exactly one event: either the rows or the
 * collected count.
 */
#include "progress/ratings_manager.h"

#include "core/enum_info.h"
#include "engine/log.h"
#include "progress/season_replies.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace progress {

bool RatingsManager::RequestStandings() {
  return requests_.Send(TaskManager.Get(), app::PackageType::StandingsData, {},
                        [this](const app::Package& reply) { ParseStandingsInfo(reply); });
}

bool RatingsManager::RequestUserRatingInfo(const std::string& vkId) {
  return requests_.Send(TaskManager.Get(), app::PackageType::FriendStanding, {app::Json(vkId)},
                        [this](const app::Package& reply) { ParseUserRatingInfo(reply); });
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
    // An empty list is raised rather than nothing, so that listeners learn the standings are
    // unavailable.
    StandingsRecieved.Raise(Rows());
    return;
  }
  for (const auto& row : read->Rows)
    toolkit::DebugLogExtensions::LogWarning(*this, "GOT " + (row ? row->ToString() : std::string("NULL")));
  // The count takes precedence: when a reply carries one, its rows are logged but not raised.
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
