/*
 * Checks the season quest data from loading to use. A small valid JSON document is built in code;
 * the load test damages it one way at a time and expects a refusal with an exact reason, and the
 * errand test loads it whole and draws quests from it. The New Year chain is checked separately,
 * on a database filled in code. The errand test needs an engine with seeded random numbers before
 * it draws.
 */
#include "app/definitions/season_quests_db.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/definitions/definition_asset.h"
#include "app/definitions/quest_scenario_db.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;
using world::InteractiveObjectID;

// The object ID 2 is NPC_Tirelle, which the errand test relies on when it looks at a template's
// own person.
nlohmann::json QuestJson(const std::string& id) {
  return {
      {"Id", id},
      {"InteractiveObjectID", 2},
      {"FirstMessage", "m"},
      {"FirstTitle", "t"},
      {"FirstDescription", "d"},
      {"Title", "T"},
      {"Description", "D"},
      {"Dialog", {"a", "b"}},
      {"FinalDialog", {"f"}},
      {"DescriptionForQuestAfterColldown", "x"},
      {"TargetsAmount", 5},
      {"LightCycle", 1},
      {"Weather", 1},
      {"CooldownParam", {{"TimeQuestStart", "0001-01-01T00:00:00"}, {"SecondsToUnlock", 0}, {"UnlockTimePrice", 0}}},
      {"State", 0},
      {"RewardIndex", 0}};
}

nlohmann::json DbJson() {
  // The braces decide the JSON type: a list made up only of pairs that start with a string becomes
  // an object, and other lists become arrays. So {{"Quest", ...}} is an object, while the list of
  // two such objects is an array.
  return {{"UpdateHour", 4},
          {"UpdateMinute", 0},
          {"SeasonQuests", {{{"Quest", QuestJson("one")}}, {{"Quest", QuestJson("two")}}}},
          {"TimeRewardCoupleTable", {{{"Cooldown", 60}, {"Reward", 250}}}}};
}

TEST(SeasonQuestsDBTest, TheContentTheGameNeedsIsCheckedAtLoad) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    // Null marks the row that must load; otherwise this is the text expected after the "is
    // refused: " prefix.
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"complete", [](auto&) {}, nullptr},
      {"no template", [](auto& j) { j["SeasonQuests"] = nlohmann::json::array(); }, "SeasonQuests holds no template"},
      {"no request line", [](auto& j) { j["SeasonQuests"][1]["Quest"]["Dialog"] = nlohmann::json::array(); },
       "the season quest \"two\" has no Dialog line"},
      {"no thanks line", [](auto& j) { j["SeasonQuests"][0]["Quest"]["FinalDialog"] = nlohmann::json::array(); },
       "the season quest \"one\" has no FinalDialog line"},
      {"no reward row", [](auto& j) { j["TimeRewardCoupleTable"] = nlohmann::json::array(); },
       "TimeRewardCoupleTable has no row"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    nlohmann::json text = DbJson();
    c.change(text);
    auto db = DefinitionAsset::FromJson<SeasonQuestsDB>(text.dump(), "Definitions/SeasonQuestsDB");
    if (!c.reason) {
      // The streamed part is evaluated only if the assertion fails, so a load that logs no error
      // doesn't call front() on an empty list.
      ASSERT_NE(db, nullptr) << log.Messages(LogLevel::Error).front();
      EXPECT_EQ(db->AllSeasonQuests().size(), 2u);
      EXPECT_EQ(db->AllSeasonQuests()[1].Quest->Dialog, (std::vector<std::string>{"a", "b"}));
      continue;
    }
    EXPECT_EQ(db, nullptr) << c.name;
    // The whole list is compared, so a refusal must log exactly one error and name the damaged
    // part.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"[DefinitionAsset] The data asset 'Definitions/SeasonQuestsDB' is refused: " +
                                       std::string(c.reason)});
  }
}

TEST(SeasonQuestsDBTest, TheNewYearChainNeedsFourMessagesAndTenDescriptions) {
  QuestScenarioDB db;
  db.NewYearQuest->Messages.assign(4, "m");
  db.NewYearQuest->QuestDescriptions.assign(10, "d");
  std::string error;
  EXPECT_TRUE(db.Check(error));
  db.NewYearQuest->Messages.pop_back();
  EXPECT_FALSE(db.Check(error));
  EXPECT_EQ(error, "NewYearQuest has 3 Messages, 4 are needed");
  // Messages goes back to 4 before a description is removed, so the second failure can only come
  // from the 9 QuestDescriptions.
  db.NewYearQuest->Messages.push_back("m");
  db.NewYearQuest->QuestDescriptions.pop_back();
  EXPECT_FALSE(db.Check(error));
  EXPECT_EQ(error, "NewYearQuest has 9 QuestDescriptions, 10 are needed");
}

TEST(SeasonQuestsDBTest, AnErrandIsACopyOfATemplateGivenByACharacterWhoMayGiveIt) {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  // A fixed seed makes the engine's random numbers repeat, so the draws below don't vary from run
  // to run.
  engine.GetRandom().SetSeed(9);
  auto db = DefinitionAsset::FromJson<SeasonQuestsDB>(DbJson().dump(), "db");
  ASSERT_NE(db, nullptr);
  NpcDB npcs;
  // Two of the four people may give quests. NPC_Tirelle, the person in both templates, may not, so
  // finding her among the drawn people would mean that the template's ID was left in place.
  for (auto [id, gives] :
       {std::pair{InteractiveObjectID::NPC_Tirelle, false}, std::pair{InteractiveObjectID::NPC_BusStop_Girls, true},
        std::pair{InteractiveObjectID::NPC_Forest_Leshiy, false},
        std::pair{InteractiveObjectID::NPC_City_Guide, true}}) {
    NpcDef npc;
    npc.ID = id;
    npc.CanGenerateSeasonQuest = gives;
    npcs.Npces.push_back(npc);
  }
  // The sets gather what 40 draws produce. Comparing them for equality demands that both templates
  // and both permitted people turn up, and that nobody else does.
  std::set<std::string> ids;
  std::set<InteractiveObjectID> people;
  for (int i = 0; i < 40; ++i) {
    auto errand = db->GetSomeSeasonQuestTemplate(npcs);
    ASSERT_NE(errand, nullptr);
    ids.insert(errand->Quest->Id);
    people.insert(errand->Quest->InteractiveObjectID);
    // A copy: the template keeps its own person and its cooldown record is shared.
    EXPECT_NE(errand->Quest, db->AllSeasonQuests()[0].Quest);
    EXPECT_NE(errand->Quest, db->AllSeasonQuests()[1].Quest);
  }
  EXPECT_EQ(ids, (std::set<std::string>{"one", "two"}));
  EXPECT_EQ(people, (std::set<InteractiveObjectID>{InteractiveObjectID::NPC_BusStop_Girls,
                                                   InteractiveObjectID::NPC_City_Guide}));
  // After all the draws the template still names its own person, so the chosen one was written to
  // the copy alone.
  EXPECT_EQ(db->AllSeasonQuests()[0].Quest->InteractiveObjectID, InteractiveObjectID::NPC_Tirelle);

  engine::LogCapture log;
  // With no permitted person left, an errand is still returned. It keeps the template's
  // NPC_Tirelle, and the problem is reported in the log.
  for (auto& npc : npcs.Npces) npc.CanGenerateSeasonQuest = false;
  auto errand = db->GetSomeSeasonQuestTemplate(npcs);
  EXPECT_EQ(errand->Quest->InteractiveObjectID, InteractiveObjectID::NPC_Tirelle);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find NPC with \"CanGenerateSeasonQuest\" flag"));

  // Loading refuses an empty quest list, so this case is reached with a default-constructed
  // database. With no template to copy, the result is null.
  SeasonQuestsDB empty;
  EXPECT_EQ(empty.GetSomeSeasonQuestTemplate(npcs), nullptr);
}

}  // namespace
}  // namespace app
