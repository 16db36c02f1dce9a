// The re-weighting of spawn and star chances, and the bonus while no subseason runs.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "progress/default_subseasons_manager.h"
#include "progress/fake_season_consumables.h"

namespace progress {
namespace {

using Weights = std::vector<std::int32_t>;

// An entry with a bonus gets its own percentage plus the points, and the others split the rest by
// weight. For the tripod the third entry gets 10 + 20 = 30, and the remaining 70 is split 60 to
// 30, which gives 46.6 and 23.3. Fractions are cut off, so a result may add up to 99.
TEST(RecalcSpawnWeightsTest, BonusedEntriesGainTheirPointsAndTheOthersShrinkToFillAHundred) {
  struct Case {
    const char* label;
    Weights weights;
    Weights extra;
    Weights expected;
  };
  const Case cases[] = {
      {"the tripod's 20 on the three stars", {60, 30, 10}, {0, 0, 20}, {46, 23, 30}},
      {"no bonus: plain percentages", {1, 1, 2}, {0, 0, 0}, {25, 25, 50}},
      {"bonuses above 100 share it all", {50, 50}, {80, 60}, {54, 45}},
      {"every weight 0", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"the others sum to 0", {0, 10}, {0, 5}, {0, 100}},
      {"a zero weight stays 0 beside a bonus", {0, 10, 10}, {5, 0, 0}, {5, 47, 47}},
      {"fewer bonuses than weights", {3, 1}, {}, {75, 25}},
  };
  for (const Case& c : cases) {
    // A copy, because the function writes into the list it is given and the cases are const.
    Weights weights = c.weights;
    EXPECT_EQ(RecalcSpawnWeights(weights, c.extra), c.expected) << c.label;
    EXPECT_EQ(weights, c.expected) << c.label << " (rewritten in place)";
  }
}

TEST(DefaultSubseasonsManagerTest, TheOnlyBonusIsTheBaitsForAGroupBoundToATimeAndAWeather) {
  auto groups = std::make_shared<app::CollectableGroupsDB>();
  app::CollectibleGroup bound;
  bound.Name = "moth";
  bound.LightCycle = app::LightCycle::Night;
  bound.Weather = app::Weather::Rain;
  // The two groups differ in name and in the two fields set to -1, so those fields alone decide
  // who gets the bait's chance.
  app::CollectibleGroup anywhere = bound;
  anywhere.Name = "bee";
  anywhere.LightCycle = static_cast<app::LightCycle>(-1);
  anywhere.Weather = static_cast<app::Weather>(-1);
  groups->CollectibleGroups = {bound, anywhere};
  auto consumables = std::make_shared<testing::FakeSeasonConsumables>();
  DefaultSubseasonsManager manager;
  manager.CollectableGroupsDB = groups;
  manager.SeasonConsumablesModel = consumables;
  EXPECT_EQ(manager.GetAdditionalChance("moth", ModType::Star), 0);  // no season, no bait
  // Set after the manager has answered once, so the manager has to ask the consumables again on
  // the next call.
  consumables->chance[SeasonConsumableType::Bait] = 15;
  for (ModType type : {ModType::Rarity, ModType::Star, ModType::Rating}) {
    EXPECT_EQ(manager.GetAdditionalChance("moth", type), 15);
    // Asking with the group itself must agree with asking by its name.
    EXPECT_EQ(manager.GetAdditionalChance(groups->CollectibleGroups[0], type), 15);
    EXPECT_EQ(manager.GetAdditionalChance("bee", type), 0);
  }
  // A name found in no group gives 0 even while the bait is held, and is not an error.
  EXPECT_EQ(manager.GetAdditionalChance("unknown", ModType::Star), 0);
}

}  // namespace
}  // namespace progress
