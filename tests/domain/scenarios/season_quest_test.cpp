/*
 * Checks the defaults of a new SeasonQuest and what a quest built from a template takes over.
 */
#include "domain/scenarios/season_quest.h"

#include <gtest/gtest.h>

namespace scenarios {
namespace {

TEST(SeasonQuestTest, ANewQuestAndAQuestMadeFromATemplate) {
  SeasonQuest fresh;
  EXPECT_EQ(fresh.LightCycle, app::LightCycle::Morning);
  EXPECT_EQ(fresh.Weather, app::Weather::Clear);

  SeasonQuest templ;
  templ.Id = "sq";
  templ.Dialog = {"d1", "d2"};
  templ.TargetsAmount = 4;
  templ.State = 2;
  templ.RewardIndex = 3;
  templ.CooldownParam = std::make_shared<progress::CooldownParam>();
  SeasonQuest copy(templ);
  EXPECT_EQ(copy.Id, "sq");
  EXPECT_EQ(copy.Dialog, templ.Dialog);
  EXPECT_EQ(copy.State, 2);
  // Unlike State, the reward index is not taken from the template; its 3 is dropped and the copy
  // starts at 0.
  EXPECT_EQ(copy.RewardIndex, 0);
  // The cooldown is the same record, not a copy.
  EXPECT_EQ(copy.CooldownParam, templ.CooldownParam);
}

}  // namespace
}  // namespace scenarios
