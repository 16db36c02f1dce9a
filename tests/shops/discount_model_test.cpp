// The showcases' discount ladders over saved levels, including saved levels the table does not reach.

#include "shops/discount_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/fake_save_controller.h"
#include "engine/log.h"

namespace shops {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// The fixture builds the model by hand over a fake save and a small upgrade table. A test calls
// OnInjected to fill the save with showcase states, then reads levels through the getters. Some
// tests change the saved states behind the model's back and check both the values returned and the
// errors logged.
class DiscountModelTest : public ::testing::Test {
 protected:
  DiscountModelTest() {
    // "ladder" is listed twice, the second time without levels. The tests expect a single state
    // for it and the percents of the first entry, so a repeated ID must neither add a state nor
    // replace the earlier table.
    upgrades = app::DefinitionAsset::FromJson<app::UpgradeDB>(R"({"DiscountUpgrades": [
      {"ID": "ladder", "DiscountLevelDefinitions": [
        {"DiscountPercent": 0, "CurrencySpentRequirement": 0},
        {"DiscountPercent": 5, "CurrencySpentRequirement": 500},
        {"DiscountPercent": 10, "CurrencySpentRequirement": 2000}]},
      {"ID": "single", "DiscountLevelDefinitions": [{"DiscountPercent": 3, "CurrencySpentRequirement": 0}]},
      {"ID": "ladder", "DiscountLevelDefinitions": []},
      {"ID": "empty", "DiscountLevelDefinitions": []}]})", "UpgradeDB");
    model.SaveController = save;
    model.UpgradeDb = upgrades;
  }
  // Returns a reference into the save itself, so a test can write a level the model would not have
  // set. An unknown id throws, which fails the test at once.
  DiscountState& Saved(const std::string& id) {
    for (auto& state : save->state.DiscountStates)
      if (state->ID == id) return *state;
    throw std::logic_error("no state " + id);
  }

  // Declared before the model and the table, so it is already capturing when the constructor body
  // parses the JSON.
  engine::LogCapture log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::UpgradeDB> upgrades;
  DiscountModel model;
};

TEST_F(DiscountModelTest, ANewGameHasOneStateAtTheFirstLevelPerDesignedShowcase) {
  model.OnInjected();
  ASSERT_EQ(save->state.DiscountStates.size(), 3u);
  EXPECT_EQ(save->state.DiscountStates[0]->ID, "ladder");
  EXPECT_EQ(save->state.DiscountStates[1]->ID, "single");
  EXPECT_EQ(save->state.DiscountStates[2]->ID, "empty");
  EXPECT_EQ(model.GetCurrentDiscountLevel("ladder"), 0);
  EXPECT_EQ(model.GetCurrentDiscountPercent("ladder"), 0);
  EXPECT_EQ(model.GetNextDiscountPercent("ladder"), 5);
  EXPECT_EQ(model.GetNextCurrencySoftSpentRequirement("ladder"), 500);
  EXPECT_EQ(model.GetLastCurrencySoftSpentRequirement("ladder"), 0);
  EXPECT_FALSE(model.GetIfIsMaxLevel("ladder"));
  EXPECT_EQ(model.GetCurrentDiscountPercent("single"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Adding the missing states changes the state in memory but does not write a save.
  EXPECT_EQ(save->saves, 0);
}

TEST_F(DiscountModelTest, TheTopOfALadderAndAnUnknownShowcaseHaveNoNextLevel) {
  model.OnInjected();
  EXPECT_TRUE(model.GetIfIsMaxLevel("single"));
  EXPECT_EQ(model.GetNextDiscountPercent("single"), 0);
  EXPECT_EQ(model.GetNextCurrencySoftSpentRequirement("single"), 0);
  // Two errors for three calls: the two "next" getters each log one, while asking whether the
  // level is the maximum logs nothing.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Next level of discount requested while discount level is maxed for ID=single",
                   "Next level of discount requested while discount level is maxed for ID=single"}));
  log.Clear();
  EXPECT_EQ(model.GetCurrentDiscountPercent("nowhere"), 0);
  EXPECT_TRUE(model.GetIfIsMaxLevel("nowhere"));
  EXPECT_EQ(model.GetCurrencySoftSpentTotal("nowhere"), 0);
  // The percent getter fails on the missing definition ("data"), the other two on the missing
  // saved state, in the order of the calls.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't find discount data for showcase with ID=nowhere",
                   "Can't find discount state for showcase with ID=nowhere",
                   "Can't find discount state for showcase with ID=nowhere"}));
}

TEST_F(DiscountModelTest, ASavedLevelOutsideItsTableReadsTheNearestEntryAndNeverReadsPastTheEnd) {
  model.OnInjected();
  struct Case {
    const char* id;
    std::int32_t level;
    std::int32_t percent;
    std::int32_t requirement;
    bool max;
  };
  // Level 7 of a three-entry ladder reads entry 2, giving 10 percent and 2000, and counts as the
  // maximum. Level -2 reads entry 0. A table without entries has nothing to read, so it gives
  // zeros and counts as maxed.
  for (const Case& c : {Case{"ladder", 7, 10, 2000, true}, Case{"ladder", 2, 10, 2000, true},
                        Case{"ladder", -2, 0, 0, false}, Case{"empty", 0, 0, 0, true}}) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.level));
    Saved(c.id).Level = c.level;
    // Drops the lines of the previous pass, including the one its last getter may have logged.
    log.Clear();
    EXPECT_EQ(model.GetCurrentDiscountPercent(c.id), c.percent);
    EXPECT_EQ(model.GetLastCurrencySoftSpentRequirement(c.id), c.requirement);
    EXPECT_EQ(model.GetIfIsMaxLevel(c.id), c.max);
    // The valid indexes of "ladder" are 0 to 2. The other id used here has no entries, so even
    // level 0 is outside its table.
    const bool inTable = c.level >= 0 && c.level < (std::string(c.id) == "ladder" ? 3 : 0);
    const std::string range =
        "Discount level " + std::to_string(c.level) + " is out of range for showcase with ID=" + c.id;
    // The percent and requirement getters each report the range once and the maximum check stays
    // silent. This must be compared before the next getter runs, as that one can log too.
    EXPECT_EQ(log.Messages(LogLevel::Error), inTable ? Lines{} : (Lines{range, range}));
    // For level -2 the next percent is 5: the level is read as 0 first, and the entry after that
    // is used.
    EXPECT_EQ(model.GetNextDiscountPercent(c.id), c.max ? 0 : 5);
  }
}

TEST_F(DiscountModelTest, AReplacingStateWithoutShowcasesGainsThem) {
  model.OnInjected();
  save->state.DiscountStates.clear();
  save->StateReplaced().Raise();
  EXPECT_EQ(save->state.DiscountStates.size(), 3u);
  model.OnDispose();
  save->state.DiscountStates.clear();
  // After OnDispose the model no longer answers the event, so the cleared list stays empty.
  save->StateReplaced().Raise();
  EXPECT_TRUE(save->state.DiscountStates.empty());
}

}  // namespace
}  // namespace shops
