/*
 * Runs the five converters that each lift a saved JSON tree by one version, from 0 to 5, and
 * checks the tree and the error log afterwards. Input is either a stored fixture save or a small
 * inline tree, and Convert edits that tree in place. The steps report trouble through the log
 * rather than to the caller, so the tests read the captured error count next to the result. Each
 * step is tested alone; none of the tests chains one converter into the next.
 */
#include "app/state/game_state_converters.h"

#include <gtest/gtest.h>

#include "app/state/fixture_files.h"
#include "domain/collecting/charge_tools_state.h"
#include "engine/log.h"

namespace app {
namespace {

using app::testing::FixtureTree;

// The upgrade entry the version 0 step is expected to put into LocationUpgrades when it finds the
// attic opened. It is compared as a whole, so a changed, missing or extra member fails the test.
const Json kAtticUpgrade = Json::parse(
    R"({"ID":35,"LocationUpgradeState":0,"Level":1,"MaxLevel":3,"UnlockId":65536,"SceneUnlockId":65536,)"
    R"("CompleteDateTime":"0001-01-01T00:00:00"})");

// Collects member names in stored order. Comparing the result with a vector pins the set of names
// and their order together, so a leftover or misplaced member shows up.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Google Test builds a new fixture object for each test, so the clock is set and the log capture
// opened anew each time. The error counts in one test therefore do not include another test's
// messages.
class ConverterTest : public ::testing::Test {
 protected:
  core::ScopedDeviceClock clock_{core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  engine::LogCapture log_;
};

TEST_F(ConverterTest, FromVersion0RewritesTheOldestForm) {
  Json tree = FixtureTree("v0_save.json");
  GameState0To1Converter().Convert(tree);
  // Checked before the contents: a step that stopped halfway keeps its partial edits, and the
  // checks below would then fail for a less obvious reason.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);

  EXPECT_EQ(tree["JSonVersion"], 1);
  EXPECT_EQ(Keys(tree["Pedia"]), (std::vector<std::string>{"$type", "_list"}));
  EXPECT_EQ(tree["Pedia"]["$type"], "Zerv.Tavik.Data.State.PediaCollection, Tavik.Game");
  EXPECT_EQ(tree["ShopStates"]["$values"][0],
            Json::parse(R"({"ID":1,"Level":2,"InvestedTotal":40,"NextRefreshDateTime":"2020-01-02T03:00:00Z"})"));
  EXPECT_EQ(tree["OffersQueue"]["$values"][0]["PurchaseTime"], "0001-01-01T00:00:00");
  for (const char* removed : {"SpellActiveBook", "Version", "AtticState"}) EXPECT_FALSE(tree.contains(removed));
  EXPECT_EQ(tree["SpellsList"], Json::array());
  EXPECT_EQ(tree["ScenarioSaves"]["Attic_tutor"],
            Json::parse(R"({"ScenarioName":"Attic_tutor","TimePointer":"","SavedStateName":"","ExecutedActions":[]})"));
  EXPECT_EQ(Keys(tree["Messages"]), std::vector<std::string>{"Welcome"});
  EXPECT_EQ(tree["DailyQuestGeneratorActivate"]["$values"], Json::parse("[true,false,true,true]"));
  EXPECT_EQ(tree["VKRewardReceived"], false);
  // One whole entry is expected, so a second upgrade or a differing member would both fail.
  EXPECT_EQ(tree["LocationUpgrades"]["$values"], Json::array({kAtticUpgrade}));
}

// Three results hang on the saved scenarios: the Attic_tutor save, an extra generator flag and the
// attic upgrade. A later unlock is enough by itself, as the first case has no Unlock1_Tutorial at
// all. The flag is appended with the decision as its value when there is something to decide from;
// with no usable progress the list stays as it was.
TEST_F(ConverterTest, FromVersion0DecidesByTheTutorialOrALaterUnlock) {
  struct Case {
    const char* saves;
    bool atticTutorial;
    Json generators;
    bool atticUpgrade;
  };
  // Starting from [false], the Labyrinth case appends true and gives [false,true]. A tutorial that
  // ran just "State 1" appends false and gives [false,false]. The last two cases append nothing
  // and stay [false].
  const Case cases[] = {
      {R"({"Unlock3_Labyrinth":{}})", true, Json::parse("[false,true]"), true},
      {R"({"Unlock1_Tutorial":{"ExecutedActions":{"$values":["State 1"]}}})", false, Json::parse("[false,false]"), false},
      // The oldest form only knows the wrapped list; a plain one counts as nothing run.
      {R"({"Unlock1_Tutorial":{"ExecutedActions":["State 26","State 46","State 127"]}})", false,
       Json::parse("[false]"), false},
      {"{}", false, Json::parse("[false]"), false},
  };
  for (const auto& c : cases) {
    // The generator list starts with one flag and the upgrade list empty, so anything the step
    // appends can be told apart from what was there.
    Json tree = Json::parse(R"({"DailyQuestGeneratorActivate":{"$values":[false]},"LocationUpgrades":{"$values":[]}})");
    tree["ScenarioSaves"] = Json::parse(c.saves);
    GameState0To1Converter().Convert(tree);
    EXPECT_EQ(tree["ScenarioSaves"].contains("Attic_tutor"), c.atticTutorial) << c.saves;
    EXPECT_EQ(tree["DailyQuestGeneratorActivate"]["$values"], c.generators) << c.saves;
    EXPECT_EQ(tree["LocationUpgrades"]["$values"].size(), c.atticUpgrade ? 1u : 0u) << c.saves;
  }
}

// ShopStates is a plain list here, while this step expects the wrapped form with "$values".
// Convert returns normally all the same; the failure is visible in the log and in the version that
// was not raised.
TEST_F(ConverterTest, AFailingStepLogsTwiceAndKeepsWhatItDid) {
  Json tree = Json::parse(R"({"Pedia":{"_list":[]},"ShopStates":[{"ID":0}]})");
  GameState0To1Converter().Convert(tree);
  // One error names the unreadable member and one names the converter that stopped. ASSERT is used
  // because the next check indexes the first message.
  ASSERT_EQ(log_.Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(log_.Messages(engine::LogLevel::Error)[0], "Cannot read the member \"$values\" of a list");
  EXPECT_TRUE(log_.ContainsSubstring(engine::LogLevel::Error, "[GameState0To1Converter] Conversion stopped"));
  // The Pedia rewrite before the failure stays; the version was never raised.
  EXPECT_TRUE(tree["Pedia"].contains("$type"));
  EXPECT_FALSE(tree.contains("JSonVersion"));
}

TEST_F(ConverterTest, FromVersion1RaisesTheVersionOnly) {
  Json tree = Json::parse(R"({"JSonVersion":1,"Anything":[1]})");
  GameState1To2Converter().Convert(tree);
  // The whole tree is compared, so a change to any other member would fail too.
  EXPECT_EQ(tree, Json::parse(R"({"JSonVersion":2,"Anything":[1]})"));
}

TEST_F(ConverterTest, FromVersion2TurnsOfferFlagsIntoAStatus) {
  Json tree = FixtureTree("v2_save.json");
  GameState2To3Converter().Convert(tree);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(tree["JSonVersion"], 3);
  // Statuses are gathered in queue order, which lets one comparison check the value for each offer
  // and the number of offers.
  std::vector<int> statuses;
  for (const auto& offer : tree["OffersQueue"]) {
    statuses.push_back(offer["OfferStatus"].get<int>());
    EXPECT_FALSE(offer.contains("IsCurrentActive"));
    EXPECT_FALSE(offer.contains("IsActive"));
  }
  // IsActive false wins over IsCurrentActive true; only "true" in any case counts as true.
  EXPECT_EQ(statuses, (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(tree["IsMusicEnabled"], true);
  EXPECT_EQ(tree["InteractiveObjectsIsVisible"], Json::parse(R"({"UP_Attic_Attic":false})"));

  // The same step must also accept a queue wrapped in "$values". Here AtticUpgrade is true among
  // the GUI controls and the visibility map lacks UP_Attic_Attic, which the step is expected to
  // add as true.
  Json wrapped = Json::parse(
      R"({"JSonVersion":2,"OffersQueue":{"$values":[{"IsCurrentActive":"true","IsActive":true}]},)"
      R"("GuiControlsState":{"AtticUpgrade":true},"InteractiveObjectsIsVisible":{"NPC_Tirelle":true}})");
  GameState2To3Converter().Convert(wrapped);
  EXPECT_EQ(wrapped["OffersQueue"]["$values"][0]["OfferStatus"], 1);
  EXPECT_EQ(wrapped["InteractiveObjectsIsVisible"]["UP_Attic_Attic"], true);

  // This offer has no IsActive. The version reads 3 although the step did not get as far as
  // IsMusicEnabled, so unlike the version 0 step, a raised version here does not prove that the
  // step finished.
  Json missing = Json::parse(R"({"JSonVersion":2,"OffersQueue":[{"IsCurrentActive":"true"}]})");
  GameState2To3Converter().Convert(missing);
  EXPECT_EQ(missing["JSonVersion"], 3);
  EXPECT_FALSE(missing.contains("IsMusicEnabled"));
  // The count runs over all three conversions of this test. The first added none, which was
  // checked above.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
}

// MagicControl and the two colour buttons open at different points. "State 31" opens the control
// alone, while "State 128" or the later Unlock6_Watermansmanor opens the buttons as well, even
// with an empty list of executed actions.
TEST_F(ConverterTest, FromVersion3OpensTheMagicControlsTheTutorialReached) {
  struct Case {
    const char* saves;
    bool magic;
    bool buttons;
  };
  const Case cases[] = {
      {nullptr, true, false},  // the fixture: "State 31" only
      {R"({"Unlock1_Tutorial":{"ExecutedActions":{"$values":["State 31","State 128"]}}})", true, true},
      {R"({"Unlock1_Tutorial":{"ExecutedActions":[]},"Unlock6_Watermansmanor":{}})", true, true},
      {R"({"Unlock1_Tutorial":null})", false, false},
  };
  for (const auto& c : cases) {
    Json tree = FixtureTree("v3_save.json");
    // A null saves pointer keeps the scenarios of the fixture; the other cases replace that one
    // member and leave the rest of the save alone.
    if (c.saves) tree["ScenarioSaves"] = Json::parse(c.saves);
    GameState3To4Converter().Convert(tree);
    EXPECT_EQ(tree["JSonVersion"], 4);
    EXPECT_EQ(tree["GuiControlsState"]["MagicControl"], c.magic) << (c.saves ? c.saves : "fixture");
    EXPECT_EQ(tree["GuiControlsState"]["BlueMagicButtonInMagicPanel"], c.buttons);
    EXPECT_EQ(tree["GuiControlsState"]["RedMagicButtonInMagicPanel"], c.buttons);
    EXPECT_EQ(tree["GuiControlsState"]["MobileButton"], true);
    EXPECT_EQ(tree["ClothesDatas"], Json::object());
    EXPECT_EQ(tree["PurchasedClothes"], Json::array());
  }
  // Covers all the cases together, so a tutorial stored as null must count as no progress and not
  // as an error.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ConverterTest, FromVersion4AddsToolTutorialsAndNewRecords) {
  Json tree = FixtureTree("v4_save.json");
  GameState4To5Converter().Convert(tree);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(tree["JSonVersion"], 5);
  EXPECT_EQ(tree["ScenarioSaves"]["New_Tools_Tutorial"],
            Json::parse(R"({"ScenarioName":"New_Tools_Tutorial","TimePointer":"","SavedStateName":null,)"
                        R"("ExecutedActions":[]})"));
  // The two tool tutorials exclude each other: a save receives one of them or neither.
  EXPECT_FALSE(tree["ScenarioSaves"].contains("New_ToolCamera_Tutorial"));
  // The expected value is a fresh record written by JsonUtils, so the converter has to follow if
  // the record's start values change.
  EXPECT_EQ(tree["ChargeToolsState"], JsonUtils::ToTree(collecting::ChargeToolsState()));
  EXPECT_EQ(tree["IsFirstTaken"], Json::parse(R"({"Familiar":false,"Plant":false})"));
  EXPECT_EQ(tree["AchievementTotalCollected"], Json::object());
  EXPECT_EQ(tree["SeasonConsumablesState"], Json::object());
  // Stored as a text, not a number. Strict reading accepts integers in this form, which the game
  // state tests cover with the same member.
  EXPECT_EQ(tree["HighestLeagueBorder"], "0");
  EXPECT_FALSE(tree.contains("LastVKUserIdUsed"));
  EXPECT_EQ(Keys(tree["SpellsList"][0]), (std::vector<std::string>{"SpellType", "SpellStart", "LastAppliedEffect"}));
  EXPECT_EQ(tree["SpellsList"][0]["LastAppliedEffect"], "0");
}

// With "State 65" as the sole executed action the camera tutorial is added instead of the general
// one. With no scenario saves at all neither is added, and that is not an error.
TEST_F(ConverterTest, FromVersion4ChoosesTheCameraTutorialOrNone) {
  Json camera = FixtureTree("v4_save.json");
  camera["ScenarioSaves"]["Unlock1_Tutorial"]["ExecutedActions"] = Json::parse(R"(["State 65"])");
  GameState4To5Converter().Convert(camera);
  EXPECT_EQ(Keys(camera["ScenarioSaves"]), (std::vector<std::string>{"Unlock1_Tutorial", "New_ToolCamera_Tutorial"}));

  // Without the tutorial's progress the rest of the step still runs.
  Json untutored = FixtureTree("v4_save.json");
  untutored["ScenarioSaves"] = Json::object();
  GameState4To5Converter().Convert(untutored);
  EXPECT_EQ(untutored["ScenarioSaves"], Json::object());
  EXPECT_EQ(untutored["SpellsList"][0]["LastAppliedEffect"], "0");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);

  // A spell entry without any members cannot be converted. Both errors counted below come from
  // this tree, since the count was still zero just before.
  Json emptySpell = FixtureTree("v4_save.json");
  emptySpell["SpellsList"] = Json::parse("[{}]");
  GameState4To5Converter().Convert(emptySpell);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace app
