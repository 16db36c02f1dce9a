/*
 * Checks how a daily activity is matched to its quest templates: the random pick among several,
 * the order of the full list, and the null result with or without an error line. Random draws are
 * scripted and the log is captured, so both can be compared exactly.
 */
#include "app/definitions/daily_quest_db.h"

#include <gtest/gtest.h>

#include "core/scripted_random.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;
using progress::DailyActivity;

progress::DailyQuestTemplate Template(std::string description) {
  progress::DailyQuestTemplate t;
  t.Description = std::move(description);
  return t;
}

TEST(DailyQuestDBTest, AnActivityGetsARandomTemplateOfItsOwn) {
  DailyQuestDB db;
  db.PhotoFamiliarTemplates = {Template("photo a"), Template("photo b"), Template("photo c")};
  db.CutPlantTemplates = {Template("cut")};
  db.BuyItemTemplates = {Template("buy")};
  db.WatchAdsTemplates = {Template("ads")};
  core::testing::ScopedScriptedRandom random;
  // One draw for each lookup below, in order; the 2 picks the third of the three photo templates.
  random->bounded = {2, 0, 0, 0};
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::PhotoFamiliar)->Description, "photo c");
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::CutThePlant)->Description, "cut");
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::BuyItem)->Description, "buy");
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::WatchAds)->Description, "ads");
  // Each lookup draws once with the template count as its bound, even when there is only one
  // template to pick.
  EXPECT_EQ(random->calls, (std::vector<std::string>{"Next(3)", "Next(1)", "Next(1)", "Next(1)"}));

  std::vector<std::string> all;
  for (const auto* t : db.GetAllTemplates()) all.push_back(t->Description);
  EXPECT_EQ(all, (std::vector<std::string>{"photo a", "photo b", "photo c", "cut", "buy", "ads"}));
}

TEST(DailyQuestDBTest, ActivitiesWithoutTemplatesGiveNull) {
  DailyQuestDB db;
  engine::LogCapture log;
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::LikeAttic), nullptr);
  EXPECT_EQ(db.GetTemplateByActivity(DailyActivity::FindSylkItems), nullptr);
  // These two activities give null silently, unlike the four below, whose empty lists are logged
  // as errors.
  EXPECT_TRUE(log.Lines().empty());

  // The texts are matched whole, and the names inside them are not always those of the enum:
  // BuyItem is reported as "BuyItems", CutThePlant as "CutPlant".
  const std::pair<DailyActivity, const char*> empty[] = {
      {DailyActivity::BuyItem, "Templates of activity \"BuyItems\" is not exists"},
      {DailyActivity::PhotoFamiliar, "Templates of activity \"PhotoFamiliar\" is not exists"},
      {DailyActivity::CutThePlant, "Templates of activity \"CutPlant\" is not exists"},
      {DailyActivity::WatchAds, "Templates of activity \"WatchAds\" is not exists"}};
  for (const auto& [activity, message] : empty) {
    // Cleared each time, so that the comparison sees the one message of this activity alone.
    log.Clear();
    EXPECT_EQ(db.GetTemplateByActivity(activity), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{message});
  }
}

}  // namespace
}  // namespace app
