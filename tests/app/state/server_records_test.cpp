/*
 * Tests of the records exchanged with the server, from three sides: the text they give for the
 * log, how they are read from and written to JSON, and the rules by which leagues are ordered and
 * modifiers are matched to entities. Each test builds its own records and shares no state with the
 * others. The log texts are compared whole, so spacing and separators count as part of the format.
 */
#include "app/state/server_records.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"
#include "app/state/modifiers.h"

namespace app {
namespace {

TEST(ServerRecordsTest, TextFormsForTheLog) {
  Package package;
  package.PackageType = PackageType::SaveGameState;
  EXPECT_EQ(package.ToString(), "SaveGameState");

  Season season;
  season.StartDay = core::DayOfWeek::Monday;
  season.StartTime = core::TimeSpan(10, 0, 0);
  season.EndDay = core::DayOfWeek::Sunday;
  season.EndTime = core::TimeSpan(22, 30, 0);
  season.EntryLimit = 5;
  EXPECT_EQ(season.ToString(), "SEASON: START: Monday 10:00:00 | END: Sunday 22:30:00 | LIMIT: 5");

  League league;
  league.Name = "Gold";
  league.Border = 100;
  league.Reward.CurrencyReward = {CurrencyType::Hard, 50};
  // The reward brings its own leading space and closing bar, hence the double space before the
  // second REWARD and the bar at the end.
  EXPECT_EQ(league.ToString(), "LEAGUE: NAME: Gold | IS_TOP: False | BORDER: 100 | REWARD:  REWARD: Hard, 50 |");
  // The static form words the same reward differently, without the comma between currency and
  // amount.
  EXPECT_EQ(LeagueReward::GetStringReward(league.Reward), "Currency reward: Hard 50");

  CommonModificator common;
  common.Modificator = {ModType::Star, 3};
  // Location and light cycle are left out of Filters, yet their values are still printed below:
  // the text shows each filter whether or not it is in use.
  common.Filters = Filters::Groups | Filters::Weather;
  common.GroupTypeFilter = CollectibleGroupType::Plants;
  common.LocationTypeFilter = Location::Tree | Location::Urban;
  // A value of -1 has all bits set. It is printed as a number instead of a list of flag names.
  common.LightCycleFilter = static_cast<LightCycle>(-1);
  common.WeatherFilter = Weather::Rain;
  EXPECT_EQ(common.ToString(),
            "COMMON MODIFICATOR: MOD: Star 3 | FILTERS: Groups, Weather | GROUPS: Plants | LOCATION: Tree, Urban | "
            "LIGHTCYCLE: -1 | WEATHER: Rain");

  PersonalModificator personal;
  personal.Names = "owl,fern";
  personal.Modificator = {ModType::Rarity, -2};
  EXPECT_EQ(personal.ToString(), "PERSONAL MODIFICATOR: NAMES: owl,fern | MOD: Rarity -2");

  UserRatingInfo row;
  row.UserId = "u1";
  row.Rank = 12;
  // Points are printed with two decimals, so 1234.5 becomes 1234.50.
  row.RatingPoints = 1234.5f;
  row.DisplayName = "Ann";
  row.League = "Gold";
  row.Hat = "hat_1";
  // Members left unset, such as VkId, keep their label and print nothing after it.
  EXPECT_EQ(row.ToString(),
            "UserId: u1 | Rank: 12 | Points: 1234.50 | DisplayName: Ann | League: Gold | VkId:  | Clothes:  Hat: hat_1");
  Subseason sub;
  sub.Name = "spring";
  EXPECT_EQ(sub.ToString(), "SUBSEASON: NAME: spring | ");
}

// Plain reading tolerates a "$type" member, unknown members and another member order, and a member
// absent from the text keeps its default.
TEST(ServerRecordsTest, ServerRecordsReadWithThePlainRules) {
  std::string error;
  auto info = JsonUtils::GetObjectFromJson<UserRatingInfo>(
      R"({"$type":"Server.Row","UserId":"u7","RatingPoints":12.25,"RandomAchievements":{"UseMagic":3},)"
      R"("Rank":9000000000,"Unknown":[1,2]})",
      JsonReadMode::Plain, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->UserId, "u7");
  EXPECT_EQ(info->RatingPoints, 12.25f);
  EXPECT_EQ(info->RandomAchievements.at("UseMagic"), 3);
  // Nine billion is more than 32 bits can hold, so a narrower Rank would fail here.
  EXPECT_EQ(info->Rank, 9000000000);
  EXPECT_EQ(info->League, "");

  // Weekdays arrive as numbers and times of day as hh:mm:ss text. EntryLimit is absent and stays
  // 0.
  auto season = JsonUtils::GetObjectFromJson<Season>(
      R"({"StartDay":1,"StartTime":"10:00:00","EndDay":0,"EndTime":"22:00:00"})", JsonReadMode::Plain);
  ASSERT_TRUE(season);
  EXPECT_EQ(season->EndTime, core::TimeSpan(22, 0, 0));
  EXPECT_EQ(season->EntryLimit, 0);

  auto entity = JsonUtils::GetObjectFromJson<Entity>(R"({"Name":"owl","CompensationReward":{"Key":1,"Value":5}})",
                                                     JsonReadMode::Plain);
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->CompensationReward.Key, CurrencyType::Hard);

  PackedGameStateData packed;
  packed.UserId = "u1";
  // Five bytes make one full base64 group of three and a rest of two, so the text is eight
  // characters with a single padding sign.
  packed.Bytes = {0x50, 0x4B, 0x03, 0x04, 0xFF};
  const std::string text = JsonUtils::GetJsonString(packed);
  // Members are written in a fixed order, and a zero Timestamp is written too, not left out.
  EXPECT_EQ(text, R"({"UserId":"u1","Bytes":"UEsDBP8=","Timestamp":0})");
  auto back = JsonUtils::GetObjectFromJson<PackedGameStateData>(text, JsonReadMode::Plain);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Bytes, packed.Bytes);
  // Padding in the middle is not valid base64. One bad member fails the whole read, so no
  // half-filled record comes back.
  EXPECT_FALSE(JsonUtils::GetObjectFromJson<PackedGameStateData>(R"({"Bytes":"U=sD"})", JsonReadMode::Plain));
}

TEST(ServerRecordsTest, LeaguesAndModifiers) {
  auto localize = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  EXPECT_EQ(LeagueNamesExtension::GetLocalizedName(LeagueNames::Diamond, localize),
            "<SCRIPTABLE_TEXTDB_TEXT_DIAMOND_LEAGUE>");
  // A value outside the enum gives an empty text and not "<>", so no localized text was used for
  // it.
  EXPECT_EQ(LeagueNamesExtension::GetLocalizedName(static_cast<LeagueNames>(7), localize), "");

  League high, low;
  high.Border = 500;
  low.Border = 100;
  // The league with the higher border compares as smaller, so sorting with this comparer puts the
  // highest league first.
  EXPECT_EQ(LeagueComparer().Compare(high, low), -1);
  EXPECT_EQ(LeagueComparer().Compare(low, high), 1);
  EXPECT_EQ(LeagueComparer().Compare(low, low), 0);

  // IsEntitySuitable accepts a type declared locally as long as it has these four members. The
  // types are written with app:: because each member bears the name of its own type.
  struct Group {
    app::CollectibleGroupType GroupType = app::CollectibleGroupType::Familiars;
    app::Location Location = app::Location::Lake;
    app::LightCycle LightCycle = app::LightCycle::Night;
    app::Weather Weather = app::Weather::Clear;
  } group;
  CommonModificator common;
  common.Modificator.ModType = ModType::Rarity;
  common.GroupTypeFilter = CollectibleGroupType::Familiars | CollectibleGroupType::Plants;
  common.LocationTypeFilter = Location::Lake;
  common.LightCycleFilter = static_cast<LightCycle>(-1);
  common.WeatherFilter = Weather::Clear;
  // One matching flag is enough: the group is Familiars while the filter allows Familiars or
  // Plants. The light cycle filter of -1 lets Night through.
  EXPECT_TRUE(common.IsEntitySuitable(ModType::Rarity, group));
  EXPECT_FALSE(common.IsEntitySuitable(ModType::Star, group));
  // Weather is the one thing changed, and a single filter that does not match is enough to refuse
  // the group.
  group.Weather = app::Weather::Rain;
  EXPECT_FALSE(common.IsEntitySuitable(ModType::Rarity, group));

  PersonalModificator personal;
  personal.Modificator.ModType = ModType::Star;
  personal.SetNames({"owl", "fern"});
  EXPECT_TRUE(personal.IsEntitySuitable(ModType::Star, "fern"));
  // Names are compared with regard to case, and the modifier type must match as well as the name.
  EXPECT_FALSE(personal.IsEntitySuitable(ModType::Star, "Fern"));
  EXPECT_FALSE(personal.IsEntitySuitable(ModType::Rating, "owl"));
}

}  // namespace
}  // namespace app
