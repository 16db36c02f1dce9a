/*
 * Checks how GameStateActualizer brings a stored JSON tree up to the current version before it is
 * read into a GameState. It works on the tree in place, choosing steps by the stored version
 * number, and the strict reader then accepts only a tree without unknown members. The tests cover
 * how the version is read, trees that are left alone or refused, the limit on repeated steps, one
 * filled-in flag that depends on other data, and whole older saves.
 */
#include "app/state/game_state_actualizer.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/state/fixture_files.h"
#include "app/state/game_state.h"
#include "engine/log.h"

namespace app {
namespace {

using app::testing::FixtureTree;

class ActualizerTest : public ::testing::Test {
 protected:
  // Fixes the device's time and zone, so nothing taken from the clock can differ between runs or
  // machines.
  core::ScopedDeviceClock clock_{core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  GameStateActualizer actualizer_;
};

TEST_F(ActualizerTest, ReadsTheVersionOnlyFromAnInteger) {
  struct Case {
    const char* tree;
    std::int64_t version;
  };
  // 5.0 is stored as a floating-point number and therefore reads as 0, just like text or a missing
  // member. A negative integer is returned as it is, not raised to 0.
  const Case cases[] = {{R"({"JSonVersion":5})", 5}, {R"({"JSonVersion":5.0})", 0}, {R"({"JSonVersion":"5"})", 0},
                        {"{}", 0},                   {R"({"JSonVersion":-2})", -2}};
  for (const auto& c : cases) EXPECT_EQ(GameStateActualizer::VersionOf(Json::parse(c.tree)), c.version) << c.tree;
}

TEST_F(ActualizerTest, ACurrentTreeIsLeftAlone) {
  engine::LogCapture log;
  // A fresh state is written with the current version, so no step applies to it, not even to
  // remove the extra member.
  Json tree = JsonUtils::ToTree(GameState());
  tree["Surplus"] = true;
  const Json before = tree;
  EXPECT_TRUE(actualizer_.ActualizeJson(tree));
  EXPECT_EQ(tree, before);
  EXPECT_TRUE(log.Lines().empty());
  // Only older trees are completed: a current one with a member too many stays unreadable.
  GameState state;
  std::string error;
  EXPECT_FALSE(JsonUtils::FillFromTree(state, tree, JsonReadMode::Strict, &error));
  EXPECT_NE(error.find("Surplus"), std::string::npos);
}

TEST_F(ActualizerTest, AVersionWithoutAStepFails) {
  // 6 is above the current version 5 and -1 is below the oldest, so neither has a step to begin
  // with. A tree that is not an object fails with the same message.
  for (const char* text : {R"({"JSonVersion":6})", R"({"JSonVersion":-1})", "[]"}) {
    Json tree = Json::parse(text);
    std::string error;
    EXPECT_FALSE(actualizer_.ActualizeJson(tree, &error)) << text;
    EXPECT_EQ(error, "not converted to last version");
  }
}

TEST_F(ActualizerTest, AFractionalVersionCountsAsTheOldest) {
  // 5.0 reads as version 0, so the tree goes through the upgrade although its number looks
  // current. Afterwards the version is the integer 5 and missing members have been filled in.
  Json tree = Json::parse(R"({"JSonVersion":5.0,"SpellsList":[]})");
  EXPECT_TRUE(actualizer_.ActualizeJson(tree));
  EXPECT_EQ(tree["JSonVersion"], 5);
  EXPECT_EQ(tree["VKRewardReceived"], false);
}

TEST_F(ActualizerTest, AStepThatNeverRaisesTheVersionStopsAtTheLimit) {
  engine::LogCapture log;
  Json tree = Json::parse(R"({"ShopStates":[{"ID":0}]})");
  // The call still returns true with the version left at 0, so a true result alone does not prove
  // that the tree is current.
  EXPECT_TRUE(actualizer_.ActualizeJson(tree));
  EXPECT_EQ(GameStateActualizer::VersionOf(tree), 0);
  // The count fits two errors for each attempt, with the attempts ending at MaxSteps; without that
  // limit the loop would never finish.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u * GameStateActualizer::MaxSteps);
}

TEST_F(ActualizerTest, AFilledInFirstScenarioFlagFollowsTheStoredScenarioProgress) {
  struct Case {
    const char* tree;
    bool given;
  };
  // An entry counts as progress even if its state name and actions are null, as in the second
  // case. A null entry does not count, and neither does the "$type" member of the wrapped form.
  const Case cases[] = {
      // Progress of the tutorial, in the current and in the older wrapped form.
      {R"({"JSonVersion":4,"SpellsList":[],"ScenarioSaves":{"Unlock1_Tutorial":{"ScenarioName":"Unlock1_Tutorial",
          "TimePointer":"","SavedStateName":"State 2","ExecutedActions":["State 2"]}}})",
       true},
      {R"({"JSonVersion":2,"SpellsList":[],"ScenarioSaves":{"$type":"Dictionary","Unlock2_Busstop":{
          "ScenarioName":"Unlock2_Busstop","TimePointer":"","SavedStateName":null,"ExecutedActions":null}}})",
       true},
      // No progress: a new player.
      {R"({"JSonVersion":4,"SpellsList":[],"ScenarioSaves":{}})", false},
      {R"({"JSonVersion":4,"SpellsList":[],"ScenarioSaves":{"$type":"Dictionary","Unlock1_Tutorial":null}})", false},
      {R"({"JSonVersion":4,"SpellsList":[]})", false},
      // A stored flag is never overridden.
      {R"({"JSonVersion":4,"SpellsList":[],"FirstScenarioGiven":false,"ScenarioSaves":{"Unlock1_Tutorial":{
          "ScenarioName":"Unlock1_Tutorial","TimePointer":"","SavedStateName":null,"ExecutedActions":[]}}})",
       false},
  };
  for (const auto& c : cases) {
    Json tree = Json::parse(c.tree);
    ASSERT_TRUE(actualizer_.ActualizeJson(tree)) << c.tree;
    EXPECT_EQ(tree["FirstScenarioGiven"], c.given) << c.tree;
  }
}

TEST_F(ActualizerTest, OlderSavesBecomeUsableCurrentRecords) {
  struct Case {
    const char* fixture;
    std::function<void(const GameState&)> check;
  };
  // The expected values repeat what the fixture files hold or what the upgrade fills in, so a
  // change to a fixture has to be matched here. Lookups use at(), which throws on a missing key
  // and so fails the test instead of adding a default entry.
  const Case cases[] = {
      {"v0_save.json",
       [](const GameState& s) {
         EXPECT_EQ(s.CurrencyState.CurrencySoft, 250);
         EXPECT_EQ(s.InventoryCapacity, 24);
         EXPECT_EQ(s.InventoryKeys, std::vector<std::string>{"fam_owl_2"});
         // The size is checked before the first element is read. A failure here leaves only this
         // lambda, not the whole test.
         ASSERT_EQ(s.Pedia._list.size(), 1u);
         EXPECT_EQ(s.Pedia._list[0]->CaughtDateTime.Kind(), core::DateTimeKind::Local);
         EXPECT_EQ(s.DailyQuestGeneratorActivate, (std::vector<bool>{true, false, true, true}));
         EXPECT_EQ(s.OffersQueue.at(0)->OfferStatus, online::OfferStatus::Complete);
         EXPECT_EQ(s.LocationUpgrades.at(0)->ID, progress::LocationUpgradeID::UP_Attic_Attic);
         EXPECT_TRUE(s.ScenarioSaves.contains("Attic_tutor"));
         EXPECT_TRUE(s.GuiControlsState.at(ui::GuiControlID::MagicControl));
         EXPECT_TRUE(s.InteractiveObjectsIsVisible.at(world::InteractiveObjectID::UP_Attic_Attic));
         EXPECT_TRUE(s.IsMusicEnabled);
       }},
      {"v2_save.json",
       [](const GameState& s) {
         EXPECT_EQ(s.CurrencyState.CurrencySoft, 40);
         EXPECT_EQ(s.OffersQueue.size(), 3u);
         EXPECT_EQ(s.InventoryCapacity, 16);
       }},
      {"v3_save.json",
       [](const GameState& s) {
         EXPECT_TRUE(s.GuiControlsState.at(ui::GuiControlID::MagicControl));
         EXPECT_FALSE(s.GuiControlsState.at(ui::GuiControlID::RedMagicButtonInMagicPanel));
       }},
      {"v4_save.json",
       [](const GameState& s) {
         EXPECT_EQ(s.CameraLevel, 2);
         EXPECT_TRUE(s.ScenarioSaves.contains("New_Tools_Tutorial"));
         EXPECT_EQ(s.SpellsList.at(0)->LastAppliedEffect, collecting::SpellEffect::Empty);
         EXPECT_EQ(s.HighestLeagueBorder, 0);
         EXPECT_TRUE(s.CurrentClothesData.empty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // A new capture for each fixture, so the error count and the message below belong to this save
    // alone.
    engine::LogCapture log;
    Json tree = FixtureTree(c.fixture);
    ASSERT_TRUE(actualizer_.ActualizeJson(tree));
    // Needed besides the true result, because a run that stops at the step limit also returns true
    // but logs errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, "Older save completed with fresh values for:"));
    // These older members have to be gone from the tree, since the strict reading below refuses a
    // member that GameState does not know.
    for (const char* older : {"ClothesDatas", "PurchasedClothes", "HatsDatas"}) EXPECT_FALSE(tree.contains(older));
    GameState state;
    std::string error;
    // The real proof of the upgrade: the completed tree must fill a GameState under the same
    // strict rules as a current save.
    ASSERT_TRUE(JsonUtils::FillFromTree(state, tree, JsonReadMode::Strict, &error)) << error;
    c.check(state);
  }
}

}  // namespace
}  // namespace app
