#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/modifiers.h"
#include "app/state/season_records.h"
#include "app/state/server_records.h"
#include "progress/i_seasons_manager.h"

// The readers of the season exchanges' replies. The server is outside input: each reader checks the whole
// layout before a handler touches any state, and on a failure gives none with `error` naming what is wrong.
namespace progress {

// Bounds of what a reply may hold; beyond them a reply is refused rather than shown or granted.
struct SeasonReplyLimits {
  static constexpr std::int64_t MaxLeagues = 64;
  static constexpr std::size_t MaxRewardEntities = 64;
  static constexpr std::int32_t MaxRewardAmount = 1'000'000;
  static constexpr std::size_t MaxSubseasonEntries = 1000;
  static constexpr std::int64_t MaxStandingsRows = 1000;
};

// A reward reply: `Kind` is the reply's own type number (20 a reward answer, 21 the confirm).
struct RewardReply {
  std::int64_t Kind = 0;
  std::optional<app::LeagueReward> Reward;
  std::optional<std::int32_t> Border;
  std::vector<app::Entity> Entities;
};

struct SubseasonsReply {
  std::vector<app::Subseason> Subseasons;
  std::vector<app::CommonModificator> CommonModificators;
  std::vector<app::PersonalModificator> PersonalModificators;
};

// A standings reply. Not available: nothing else read. Else the rows (null rows kept) and, when no row is
// present, the player's collected count.
struct StandingsReply {
  bool Available = false;
  std::vector<std::optional<app::UserRatingInfo>> Rows;
  std::optional<std::int64_t> CollectedCount;
};

std::optional<app::Season> ReadSeasonReply(const app::Package& reply, std::string& error);
std::optional<LeaguesAndEntitiesList> ReadLeaguesReply(const app::Package& reply, std::string& error);
std::optional<RewardReply> ReadRewardReply(const app::Package& reply, std::string& error);
std::optional<SubseasonsReply> ReadSubseasonsReply(const app::Package& reply, std::string& error);
// Whether the server accepted the rating points.
std::optional<bool> ReadRatingReply(const app::Package& reply, std::string& error);
std::optional<StandingsReply> ReadStandingsReply(const app::Package& reply, std::string& error);
// The outer optional is the reading's success; the inner one is the row, none for a null row.
std::optional<std::optional<app::UserRatingInfo>> ReadFriendReply(const app::Package& reply, std::string& error);

}  // namespace progress
