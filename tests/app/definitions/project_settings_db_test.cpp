/*
 * Loads the packaged settings text and checks chosen values, then breaks single fields to see that
 * loading fails with a logged error. The price for skipping a wait is static and is tested from a
 * table, without any settings loaded.
 */
#include "app/definitions/project_settings_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/state/json_utils.h"
#include "engine/log.h"
#include "tests/app/packaged_settings.h"

namespace app {
namespace {

std::string ShippedSettingsText() { return testing::PackagedText("Definitions/ProjectSettingsDB.json"); }

TEST(ProjectSettingsDBTest, TheShippedSettingsLoadStrictly) {
  engine::LogCapture log;
  auto settings = ProjectSettingsDB::FromJson(ShippedSettingsText());
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(settings->StartSoftCurrencyAmount(), 100);
  EXPECT_EQ(settings->StartHardCurrencyAmount(), 5);
  EXPECT_EQ(settings->DeliveryDuration(), 90.0f);
  // The f suffix matters, because 0.1 as a double is not equal to the nearest float.
  EXPECT_EQ(settings->RarePlantSpawnChance(), 0.1f);
  EXPECT_EQ(settings->StarsPriceMod().size(), 5u);
  EXPECT_EQ(settings->DefaultAdButton(), ui::ExtLinkPanelType::OuterWindow);
  ASSERT_EQ(settings->CurrencyExchangeRateDefinition().size(), 2u);
  EXPECT_EQ(settings->CurrencyExchangeRateDefinition()[0].RateToHard(), 0.01f);
  ASSERT_EQ(settings->RatingPoints().size(), 2u);
  EXPECT_EQ(settings->RatingPoints()[1].GroupType(), collecting::CollectableType::Plant);
  EXPECT_EQ(settings->RatingPoints()[0].Points()[4], 8);
  EXPECT_EQ(settings->CurrencyTypeTextureDefinitions()[1].Texture(), "icon_gem");
  EXPECT_GE(settings->SlotsRefreshHourUtc(), 0);
  EXPECT_LE(settings->SlotsRefreshHourUtc(), 23);
}

TEST(ProjectSettingsDBTest, AMistypedOrMissingFieldIsAnError) {
  Json tree = Json::parse(ShippedSettingsText());
  for (const char* field : {"_startSoftCurrencyAmount", "_ratingPoints"}) {
    Json edited = tree;
    // The value moves to a key with an added X, so the text has both an unknown key and a missing
    // one. Each round edits a fresh copy of the tree, so only one field is broken at a time.
    edited[std::string(field) + "X"] = edited[field];
    edited.erase(field);
    engine::LogCapture log;
    EXPECT_FALSE(ProjectSettingsDB::FromJson(edited.dump()).has_value()) << field;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[ProjectSettingsDB] Can't read the project settings: "));
  }
}

TEST(ProjectSettingsDBTest, SkipPriceTable) {
  struct Case {
    std::int32_t seconds;
    std::int32_t price;
  };
  // Zero and negative times cost nothing. From 60 seconds on, the prices fit straight lines
  // through (60, 1), (3600, 20), (86400, 260) and (604800, 1000), rounded to whole numbers, and
  // the last line continues past its end: 1209600 gives 260 + 1123200 * 740 / 518400 = 1863.33, so
  // 1863. At 1830 the line gives exactly 10.5 and the price is 10; at 1831 it gives 10.505 and the
  // price is 11.
  const Case cases[] = {
      {-5, 0},     {0, 0},         {1, 1},           {60, 1},          {61, 1},
      {1830, 10},  {1831, 11},     {3600, 20},       {7200, 30},       {86400, 260},
      {604800, 1000}, {604801, 1000}, {1209600, 1863}, {2147483647, 3065604},
  };
  for (const auto& c : cases) EXPECT_EQ(ProjectSettingsDB::GetHardCountBySeconds(c.seconds), c.price) << c.seconds;
}

}  // namespace
}  // namespace app
