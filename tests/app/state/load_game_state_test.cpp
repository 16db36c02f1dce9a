// The one load of a stored game state: a current save read straight from its text gives exactly what the
// tree road gives (records, errors, warnings), and every other text takes the tree road.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "app/state/fixture_files.h"
#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "app/state/late_game_state.h"
#include "engine/log.h"

namespace app {
namespace {

// What one load leaves behind, in a form that two loads can be compared by. The record is kept as
// JSON text, so a difference in a member that is written shows up without comparing GameState
// itself.
struct LoadOutcome {
  bool loaded = false;
  std::string error;
  std::string record;
  std::vector<std::string> warnings;
};

// Runs one loader on a fresh state with its own log capture, so nothing carries over from an
// earlier run. The state is written out even after a failed load, which makes a half-filled record
// visible. The warnings are read last and so include those of the writing.
template <class Load>
LoadOutcome Run(const std::string& text, Load load) {
  engine::LogCapture log;
  GameState state;
  LoadOutcome outcome;
  outcome.loaded = load(text, state, &outcome.error);
  outcome.record = JsonUtils::GetJsonString(state);
  outcome.warnings = log.Messages(engine::LogLevel::Warning);
  return outcome;
}

// Calls the loader that picks the road itself: a text that the straight reader declines still ends
// up on the tree here. Tests that need to know which road was taken ask LoadCurrentGameState.
LoadOutcome Straight(const std::string& text) {
  return Run(text, [](std::string_view t, GameState& s, std::string* e) { return JsonUtils::LoadGameState(t, s, e); });
}
// Forces the tree road for the same text, which makes it the yardstick for Straight.
LoadOutcome ThroughTree(const std::string& text) {
  return Run(text, [](std::string_view t, GameState& s, std::string* e) {
    return JsonUtils::LoadGameStateThroughTree(t, s, e);
  });
}

// Loads the text by both calls and compares all four parts. The checks are EXPECT, so one run
// reports each part that differs, labelled with the case. Equal outcomes can also be two equal
// failures, so callers check success separately where it matters.
void ExpectSameOutcome(const std::string& what, const std::string& text) {
  const LoadOutcome straight = Straight(text);
  const LoadOutcome tree = ThroughTree(text);
  EXPECT_EQ(straight.loaded, tree.loaded) << what;
  EXPECT_EQ(straight.error, tree.error) << what;
  EXPECT_EQ(straight.record, tree.record) << what;
  EXPECT_EQ(straight.warnings, tree.warnings) << what;
}

// Gives the late-game save as a new tree on each call, ready to be edited by one case without
// touching another.
Json LateGameTree() { return Json::parse(JsonUtils::GetJsonString(testing::LateGameState())); }

class LoadGameStateTest : public ::testing::Test {
 protected:
  // Holds the device clock at one instant with no offset, so the encyclopedia times stamped while
  // building a late-game state are the same in each build.
  core::ScopedDeviceClock clock_{core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
};

TEST_F(LoadGameStateTest, EverySaveFixtureAndTheLateGameStateLoadAlikeOnBothRoads) {
  for (const char* fixture : {"v0_save.json", "v2_save.json", "v3_save.json", "v4_save.json"}) {
    const std::string text = testing::FixtureText(fixture);
    // Serves just as the required output argument. An empty optional means that the straight
    // reader did not take the text, which is a different answer from a load that was tried.
    GameState unused;
    // Older forms are migrated on the tree.
    EXPECT_FALSE(JsonUtils::LoadCurrentGameState(text, unused).has_value()) << fixture;
    ExpectSameOutcome(fixture, text);
    // Needed beside the comparison, which two equal failures would also satisfy.
    EXPECT_TRUE(Straight(text).loaded) << fixture;
  }
  // The two extremes: a record with nothing but its defaults and one with long lists and maps.
  for (const GameState& state : {GameState(), testing::LateGameState()}) {
    const std::string text = JsonUtils::GetJsonString(state);
    GameState loaded;
    std::string error;
    // Comparing with an engaged true proves that the straight reader took the text itself; an
    // empty optional would fail here, while LoadGameState would hide it by going over to the tree.
    ASSERT_EQ(JsonUtils::LoadCurrentGameState(text, loaded, &error), std::optional<bool>(true)) << error;
    // Loading and writing again must give the same text byte for byte, member order and number
    // forms included.
    EXPECT_EQ(JsonUtils::GetJsonString(loaded), text);
    ExpectSameOutcome("current", text);
  }
}

// Makes one edit per case to a good late-game save and expects either an exact message with its
// JSON path or a successful load. The paths name entries that LateGameState creates, such as
// quest_7 or InventoryValues[3], so changing its ids or sizes can break cases here.
TEST_F(LoadGameStateTest, BadCurrentSavesFailAlikeWithTheirPaths) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* error;  // empty: it loads
  };
  // The numeric limits sit right at the edge: 2147483648 is one more than the largest int32, and
  // 18446744073709551615 is the largest unsigned 64-bit value, which no signed 64-bit integer
  // holds. Text such as "24" is accepted for an integer, but "many" and 16.5 are not.
  const Case cases[] = {
      {"unknown member", [](Json& t) { t["Surplus"] = 1; }, "Unknown member \"Surplus\" in GameState (at $.Surplus)"},
      {"missing member", [](Json& t) { t["Quests"]["quest_7"].erase("Mark"); },
       "Required member \"Mark\" of Quest is missing (at $.Quests.quest_7)"},
      {"missing top member", [](Json& t) { t.erase("HighestLeagueBorder"); },
       "Required member \"HighestLeagueBorder\" of GameState is missing (at $)"},
      {"text for a number", [](Json& t) { t["InventoryValues"][3] = "many"; },
       "Expected an integer, found the text \"many\" (at $.InventoryValues[3])"},
      {"int32 range", [](Json& t) { t["CurrencyState"]["CurrencySoft"] = 2147483648LL; },
       "Integer out of range: 2147483648 (at $.CurrencyState.CurrencySoft)"},
      {"int64 beyond", [](Json& t) { t["CurrencyState"]["CurrencySoft"] = 18446744073709551615ULL; },
       "Integer out of range: 18446744073709551615 (at $.CurrencyState.CurrencySoft)"},
      {"fraction for an integer", [](Json& t) { t["InventoryCapacity"] = 16.5; },
       "Expected an integer, found a fraction (at $.InventoryCapacity)"},
      {"numeric text", [](Json& t) { t["InventoryCapacity"] = "24"; }, ""},
      {"enumeration by number text", [](Json& t) { t["Character"] = "2"; }, ""},
      {"enumeration by name", [](Json& t) { t["Character"] = "olvane"; }, ""},
      {"bad enumeration", [](Json& t) { t["Character"] = "Tirelle, Idrel"; },
       "Not a value of CharacterType: \"Tirelle, Idrel\" (at $.Character)"},
      {"bad date", [](Json& t) { t["LastDailyQuestUpdate"] = "yesterday"; },
       "Not a date-time: \"yesterday\" (at $.LastDailyQuestUpdate)"},
      {"date kinds", [](Json& t) { t["LastUpdateAds"] = "2024-05-01T10:20:30.1234567+03:00"; }, ""},
      {"bad key", [](Json& t) { t["GuiControlsState"]["NoSuchControl"] = true; },
       "Not a key of GuiControlID: \"NoSuchControl\" (at $.GuiControlsState.NoSuchControl)"},
      {"type not allowed", [](Json& t) { t["QuestScenarios"]["new_year"]["$type"] = "Evil.Type, Tavik.Game"; },
       "Type not allowed: Evil.Type, Tavik.Game (at $.QuestScenarios.new_year)"},
      {"number as type", [](Json& t) { t["QuestScenarios"]["new_year"]["$type"] = 7; },
       "Type not allowed: 7 (at $.QuestScenarios.new_year)"},
      {"abstract without type", [](Json& t) { t["QuestScenarios"]["new_year"].erase("$type"); },
       "Cannot create the abstract class QuestScenario without a type name (at $.QuestScenarios.new_year)"},
      {"type not first", [](Json& t) { t["Quests"]["quest_1"]["$type"] = "Zerv.Tavik.Data.State.Quest, Tavik.Game"; },
       "Unknown member \"$type\" in Quest (at $.Quests.quest_1.$type)"},
      {"null record in a list", [](Json& t) { t["DailyQuests"][2] = nullptr; },
       "A list or map element cannot be null (at $.DailyQuests[2])"},
      {"null map entries", [](Json& t) {
         // A null map entry is tolerated, whereas a null list element, as in the case before, is
         // an error.
         t["Quests"]["quest_3"] = nullptr;
         t["ScenarioSaves"]["scenario 4"] = nullptr;
       }, ""},
      {"null texts", [](Json& t) {
         // These text members accept null, unlike the boolean in the "null flag" case below, which
         // must have a value.
         t["Quests"]["quest_5"]["QuestTitle"] = nullptr;
         t["Messages"]["message_9"]["Sender"] = nullptr;
       }, ""},
      {"null nested record", [](Json& t) { t["RewardBox"] = nullptr; }, ""},
      {"null list", [](Json& t) { t["SentEvents"] = nullptr; }, ""},
      {"null flag", [](Json& t) { t["GuiControlsState"]["MagicControl"] = nullptr; },
       "Expected a boolean, found null (at $.GuiControlsState.MagicControl)"},
      {"wrapped list", [](Json& t) { t["SentEvents"] = Json::parse(R"({"$type":"StringList","$values":["a"]})"); }, ""},
      {"typed map", [](Json& t) {
         // The map is rebuilt so that the type name goes in before the entries. Adding it to a
         // finished quest, as in "type not first", is reported as an unknown member instead.
         Json map = Json::object();
         map["$type"] = "Map";
         for (auto& [k, v] : t["Messages"].items()) map[k] = v;
         t["Messages"] = map;
       }, ""},
      {"list where an object is", [](Json& t) { t["CurrencyState"] = Json::array(); },
       "Expected an object for CurrencyState, found a list (at $.CurrencyState)"},
      {"object where a list is", [](Json& t) { t["InventoryKeys"] = Json::object(); },
       "Expected a list, found an object without \"$values\" (at $.InventoryKeys)"},
      {"key/value pair", [](Json& t) { t["ChargeToolsState"]["BatteriesBoughtWithSoft"].erase("Value"); },
       "A Key/Value pair needs both members (at $.ChargeToolsState.BatteriesBoughtWithSoft)"},
      {"huge text", [](Json& t) { t["LastDiscountId"] = std::string(1 << 20, 'x'); }, ""},
  };
  for (const auto& c : cases) {
    // A new tree for each case keeps the edits from adding up; otherwise the first bad member
    // would hide the later ones.
    Json tree = LateGameTree();
    c.edit(tree);
    const std::string text = tree.dump();
    const LoadOutcome straight = Straight(text);
    // An empty expected message stands for success, so the one field decides both the result and
    // the text to compare.
    EXPECT_EQ(straight.loaded, c.error[0] == '\0') << c.what;
    if (c.error[0] != '\0') {
      EXPECT_EQ(straight.error, c.error) << c.what;
    }
    // The literal message was checked on one road; this carries it over to the tree road and also
    // compares the record and the warnings.
    ExpectSameOutcome(c.what, text);
  }
}

// Covers texts that the straight reader must decline, whether the tree then loads or rejects them.
// Declining is not failing: the text with a repeated capacity goes through the tree and loads.
TEST_F(LoadGameStateTest, TextsOnlyTheTreeReadsAsTheyAreGoThroughIt) {
  const std::string late = JsonUtils::GetJsonString(testing::LateGameState());
  // Brackets that balance, 5000 deep, so the nesting depth is the difficulty here and not broken
  // syntax.
  std::string deep = R"({"JSonVersion":5,"Surplus":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  std::string badUtf8 = late;
  // Overwrites two letters with two bytes, so the length stays the same. 0xC3 opens a two-byte
  // UTF-8 sequence, but 0x28 is a plain bracket and cannot continue it.
  badUtf8.replace(badUtf8.find("MESSAGE_TEXT_7"), 2, "\xC3\x28");
  // Names twice in one object: the tree keeps the last value in the first place.
  std::string twice = late;
  // 22 is the length of the searched text: 19 for the quoted name, 1 for the colon and 2 for the
  // digits. LateGameState leaves the capacity at its default, so with another default the search
  // would find nothing and replace would throw.
  twice.replace(twice.find(R"("InventoryCapacity":16)"), 22, R"("InventoryCapacity":16,"InventoryCapacity":30)");
  std::string typeTwice = late;
  // Ends with the comma after the type name, so a second type member can follow directly. The
  // search relies on the writer putting the type name first in the record.
  const std::string chain = R"("new_year":{"$type":"Zerv.Tavik.QuestScenarios.NewYearQuest, Tavik.Game",)";
  typeTwice.replace(typeTwice.find(chain), chain.size(),
                    chain + R"("$type":"Zerv.Tavik.QuestScenarios.NewYearQuest, Tavik.Game",)");
  struct Case {
    const char* what;
    std::string text;
  };
  // The straight reader takes version 5 written as a plain integer: 5.0, "5" and 6 are all left to
  // the tree.
  const Case cases[] = {
      {"truncated", late.substr(0, late.size() / 2)},
      {"empty", ""},
      {"not an object", "[5]"},
      {"version 6", R"({"JSonVersion":6})"},
      {"fraction version", R"({"JSonVersion":5.0,"SpellsList":[]})"},
      {"text version", R"({"JSonVersion":"5","SpellsList":[]})"},
      {"number beyond 64 bits", R"({"JSonVersion":5,"InventoryCapacity":123456789012345678901234567890})"},
      {"number beyond double", R"({"JSonVersion":5,"TutorialStageTimeCounter":1e400})"},
      {"deep nesting", deep},
      {"invalid UTF-8", badUtf8},
      {"a name twice", twice},
      {"a type name twice", typeTwice},
  };
  for (const auto& c : cases) {
    GameState unused;
    // Checked before the comparison, because LoadGameState would give the same outcome whether or
    // not the straight reader had taken the text.
    EXPECT_FALSE(JsonUtils::LoadCurrentGameState(c.text, unused).has_value()) << c.what;
    ExpectSameOutcome(c.what, c.text);
  }
  // What the tree makes of a name twice: it loads, with the later value, even where the first one is bad.
  std::string badThenGood = late;
  // The bad "many" comes first and is replaced by 30 while the tree is built, before any member is
  // converted, so no error arises.
  badThenGood.replace(badThenGood.find(R"("InventoryCapacity":16)"), 22,
                      R"("InventoryCapacity":"many","InventoryCapacity":30)");
  // Pointers avoid copying the two long texts into the list.
  for (const std::string* text : {&twice, &badThenGood}) {
    GameState state;
    ASSERT_TRUE(JsonUtils::LoadGameState(*text, state)) << *text;
    EXPECT_EQ(state.InventoryCapacity, 30);
    ExpectSameOutcome("a name twice", *text);
  }
}

// The late-game save holds 987654 soft currency and the target holds 77, so a loader that filled
// the target before it met the surplus member would be caught by the unchanged 77.
TEST_F(LoadGameStateTest, AFailedLoadLeavesTheRecordAsItWas) {
  GameState state;
  state.CurrencyState.CurrencySoft = 77;
  Json tree = LateGameTree();
  tree["Surplus"] = 1;
  std::string error;
  EXPECT_FALSE(JsonUtils::LoadGameState(tree.dump(), state, &error));
  EXPECT_EQ(state.CurrencyState.CurrencySoft, 77);
  EXPECT_EQ(error, "Unknown member \"Surplus\" in GameState (at $.Surplus)");
}

// Compares GetJsonString, which writes text directly, with dumping a tree of the same state. Both
// the bytes and the warnings must agree, so a change to how one writer treats a value has to be
// made in the other too.
TEST_F(LoadGameStateTest, TheTextWriterWritesWhatTheTreeWriterWrites) {
  std::vector<std::pair<std::string, GameState>> states;
  states.emplace_back("fresh", GameState());
  states.emplace_back("late game", testing::LateGameState());
  GameState odd = testing::LateGameState();
  // JSON has no number for NaN, so both writers must agree on what to put in its place.
  odd.TutorialStageTimeCounter = std::numeric_limits<double>::quiet_NaN();
  // Mixes characters that JSON must escape (tab, quote, backslash, a control character) with valid
  // two-byte and three-byte UTF-8 sequences.
  odd.Quests.at("quest_1")->QuestTitle = "tab\tquote\"back\\slash\x01 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
  // Invalid UTF-8 in two forms: a lead byte without its continuation, and 0xFF, which occurs in no
  // UTF-8 text.
  odd.Quests.at("quest_2")->QuestTitle = "bad \xC3\x28 text \xFF";
  odd.Quests.at("quest_3")->QuestDescription = core::NullableString::Null();
  // JSON does not require 0x7F to be escaped, so the writers could easily differ on it.
  odd.LastDiscountId = std::string("\x7F del");
  // The length is given because a constructor taking just the literal would stop at the zero byte:
  // 3 + 1 + 6 = 10 characters.
  odd.InventoryKeys.push_back(std::string("nul\0inside", 10));
  odd.ChargeToolsState.Batteries["battery"] = -7;
  states.emplace_back("odd values", odd);
  GameState tiny = GameState();
  tiny.TutorialStageTimeCounter = 1e21 + 0.1;
  tiny.Pedia.Add("owl", 2);
  // Replaces the time that Add took from the clock with a fixed one of the Local kind, in contrast
  // to the Utc times of the late-game quests.
  tiny.Pedia._list[0]->CaughtDateTime = core::DateTime(2024, 5, 1, 9, 0, 0, 0, core::DateTimeKind::Local);
  tiny.DailyQuestGeneratorActivate = {true, false, true, true, false};
  states.emplace_back("fractions", tiny);
  for (const auto& [what, state] : states) {
    engine::LogCapture treeLog;
    const std::string tree = JsonUtils::Dump(JsonUtils::ToTree(state));
    // Read before the second capture starts, so the text writer's warnings cannot be counted among
    // those of the tree writer.
    const auto treeWarnings = treeLog.Messages(engine::LogLevel::Warning);
    engine::LogCapture textLog;
    EXPECT_EQ(JsonUtils::GetJsonString(state), tree) << what;
    EXPECT_EQ(textLog.Messages(engine::LogLevel::Warning), treeWarnings) << what;
  }
}

}  // namespace
}  // namespace app
