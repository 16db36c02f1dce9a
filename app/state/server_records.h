#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/json_utils.h"
#include "app/state/season_records.h"
#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/ordered_map.h"
#include "domain/app/record_info.h"

// Records exchanged with the game server. They are read with the plain rules: unknown members are ignored,
// absent members keep their defaults, type names are skipped.
namespace app {

// The kind of a server message.
#define GLIMMER_PACKAGE_TYPE(X)                                                                                  \
  X(Error, 0) X(Success, 1) X(Disconnect, 2) X(RegisterUser, 3) X(UserAuthentication, 4)                         \
  X(RequestTransferToken, 5) X(SendTransferToken, 6) X(LoadGameState, 7) X(SaveGameState, 8) X(Ping, 9)           \
  X(Kicked, 10) X(GetSaveTimestamp, 11) X(SeasonData, 12) X(LeaguesData, 13) X(SubseasonsData, 14)                \
  X(SendRating, 15) X(StandingsData, 16) X(PlayingFriendsUpdate, 17) X(PlayingFriendsRequest, 18)                 \
  X(FriendStanding, 19) X(RewardRequest, 20) X(RewardConfirm, 21)
GLIMMER_ENUM(PackageType, GLIMMER_PACKAGE_TYPE)

// The one message record of the server protocol.
struct Package {
  // The payload: values of any kind, typically JSON texts of the records below.
  std::vector<Json> Data;
  std::string UserId;
  app::PackageType PackageType{};

  // The name of the package type.
  std::string ToString() const { return core::EnumToString(PackageType); }

  GLIMMER_RECORD(Package, "Model.ServerModel.Package", Plain, GLIMMER_FIELD(Data), GLIMMER_FIELD(UserId),
                 GLIMMER_FIELD(PackageType))
};

// Abstract base of the user records.
struct UserData {
  std::string UserId;

 protected:
  UserData() = default;

 public:
  GLIMMER_RECORD(UserData, "Model.ServerModel.UserData", Plain, GLIMMER_FIELD(UserId))
};

struct GameStateData : UserData {
  // The game state as JSON text.
  std::string Data;
  std::int32_t Timestamp = 0;

  GLIMMER_DERIVED_RECORD(GameStateData, UserData, "Model.ServerModel.GameStateData", Plain, GLIMMER_FIELD(Data),
                         GLIMMER_FIELD(Timestamp))
};

struct PackedGameStateData : UserData {
  std::vector<std::uint8_t> Bytes;
  std::int32_t Timestamp = 0;

  GLIMMER_DERIVED_RECORD(PackedGameStateData, UserData, "Model.ServerModel.PackedGameStateData", Plain,
                         GLIMMER_FIELD(Bytes), GLIMMER_FIELD(Timestamp))
};

struct UserProfile : UserData {
  core::DateTime RegistrationTime;
  core::DateTime LastLoginTime;
  std::int32_t LoginCount = 0;

  GLIMMER_DERIVED_RECORD(UserProfile, UserData, "Model.ServerModel.UserProfile", Plain,
                         GLIMMER_FIELD(RegistrationTime), GLIMMER_FIELD(LastLoginTime), GLIMMER_FIELD(LoginCount))
};

struct UserRatingData : UserData {
  float RatingPoints = 0.0f;

  GLIMMER_DERIVED_RECORD(UserRatingData, UserData, "Model.ServerModel.UserRatingData", Plain,
                         GLIMMER_FIELD(RatingPoints))
};

// One row of the standings.
struct UserRatingInfo : UserRatingData {
  // The player's id on the social network.
  std::string VkId;
  std::string Clothes;
  std::string Hat;
  std::string GirlName;
  std::string DisplayName;
  core::OrderedMap<std::string, std::int32_t> RandomAchievements;
  std::string League;
  std::int64_t Rank = 0;

  std::string ToString() const;

  GLIMMER_DERIVED_RECORD(UserRatingInfo, UserRatingData, "Model.ServerModel.UserRatingInfo", Plain,
                         GLIMMER_FIELD(VkId), GLIMMER_FIELD(Clothes), GLIMMER_FIELD(Hat), GLIMMER_FIELD(GirlName),
                         GLIMMER_FIELD(DisplayName), GLIMMER_FIELD(RandomAchievements), GLIMMER_FIELD(League),
                         GLIMMER_FIELD(Rank))
};

struct UserRewardInfo : UserData {
  LeagueReward Reward;

  GLIMMER_DERIVED_RECORD(UserRewardInfo, UserData, "Model.ServerModel.UserRewardInfo", Plain, GLIMMER_FIELD(Reward))
};

// Names of server data sections.
struct Constants {
  static constexpr std::string_view Seasons = "Seasons";
  static constexpr std::string_view Subseasons = "Subseasons";
  static constexpr std::string_view Leagues = "Leagues";
  static constexpr std::string_view CommonModificators = "CommonModificators";
  static constexpr std::string_view PersonalModificators = "PersonalModificators";
  static constexpr std::string_view Entities = "Entities";
  static constexpr std::string_view SubseasonSettings = "SubseasonSettings";
  static constexpr std::string_view SubseasonSchedule = "SubseasonSchedule";
  static constexpr std::string_view UserCollected = "Collected";
  static constexpr std::string_view UserRating = "Rating";
};

}  // namespace app
