/*
 * Checks which scenario templates QuestScenarioFiles accepts, under which name it finds them, and
 * what it logs for the ones it refuses. The tests derive their templates from one valid document,
 * usually with a single edit, and put them under file names before the QuestScenarioFiles object
 * is made. Where a refusal is expected, the log capture is also opened before that object, because
 * the errors come from reading the templates. A refusal shows twice: the scenario name is not
 * found, and an error names the file.
 */
#include "scenarios/quest_scenario_files.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "scenario_fixture.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;

struct QuestScenarioFilesTest : testing::ScenarioFixture, ::testing::Test {
  // The edit runs on the parsed JSON before it is dumped again, so a case states just its own
  // difference. The start state comes first in "states", ahead of the Idle state given here.
  static std::string Document(const std::string& name, const std::function<void(Json&)>& change = {}) {
    Json document = Json::parse(testing::ScenarioDocument(
        name, "Tutorial", Json::parse(R"([{"name": "Idle", "actions": [{"type": "TestScenarioStep"}]}])")));
    if (change) change(document);
    return document.dump();
  }
};

TEST_F(QuestScenarioFilesTest, FindsTemplatesByTheirScenarioName) {
  PutScenario("a_file_name", Document("Intro"));
  QuestScenarioFiles files;
  EXPECT_TRUE(files.Contains("Intro"));
  EXPECT_FALSE(files.Contains("a_file_name"));
  auto found = files.GetScenario("Intro");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName(), "FSMs/QuestScenarios/a_file_name");
  // Opened after the successful lookup, so it holds the messages of the failed one: an unknown
  // name is an Info line, not an error.
  engine::LogCapture log;
  EXPECT_EQ(files.GetScenario("Outro"), nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"Can't find scenario with name Outro"});
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(QuestScenarioFilesTest, RefusesTemplatesWithoutTheScenarioVariablesOrWithATakenName) {
  struct Case {
    const char* label;
    std::function<void(Json&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"missing variable", [](Json& d) { d["variables"].erase("TimePointer"); },
       "the variable 'TimePointer' must be a text"},
      {"array as text", [](Json& d) { d["variables"]["SavedStateName"] = {{"type", "string[]"}, {"value", nullptr}}; },
       "the variable 'SavedStateName' must be a text"},
      {"text as array", [](Json& d) { d["variables"]["ExecutedStates"] = {{"type", "string"}, {"value", ""}}; },
       "the variable 'ExecutedStates' must be a text array"},
      {"text as type", [](Json& d) { d["variables"]["TutorTypeOfTemplate"] = {{"type", "string"}, {"value", ""}}; },
       "the variable 'TutorTypeOfTemplate' must be a ScenarioType"},
      {"empty name", [](Json& d) { d["variables"]["ScenarioName"]["value"] = ""; },
       "the variable 'ScenarioName' is empty"},
      {"taken name", [](Json& d) { d["variables"]["ScenarioName"]["value"] = "Intro"; },
       "the scenario name 'Intro' is taken by another template"},
  };
  for (const auto& c : cases) {
    // A stays valid in each row. It owns the name that the "taken name" row collides with, and it
    // is the one template left when B is refused, hence the size of 1.
    PutScenario("A", Document("Intro"));
    PutScenario("B", Document("Other", c.change));
    engine::LogCapture log;
    QuestScenarioFiles files;
    EXPECT_EQ(files.Templates().size(), 1u) << c.label;
    EXPECT_TRUE(files.Contains("Intro")) << c.label;
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             std::string("[QuestScenarioFiles] FSMs/QuestScenarios/B: ") + c.expected))
        << c.label << ": " << ::testing::PrintToString(log.Messages(LogLevel::Error));
  }
}

TEST_F(QuestScenarioFilesTest, RefusesAStartStateThatDoesNotLoadFirstOrWritesProgress) {
  struct Case {
    const char* label;
    Json startActions;
    std::vector<std::string> expected;
  };
  const Json load = {{"type", "ScenarioLoadAction"}};
  const Json writing = {{"type", "TestScenarioStep"}};
  // The same step type as the writing one; the Ignore parameter alone makes it acceptable in the
  // start state.
  const Json quiet = {{"type", "TestScenarioStep"}, {"params", {{"Ignore", true}}}};
  const std::string where = "[QuestScenarioFiles] FSMs/QuestScenarios/B, state Start: ";
  const Case cases[] = {
      {"load and a quiet step", Json::array({load, quiet}), {}},
      {"no actions", Json::array(), {where + "the start state must begin with ScenarioLoadAction"}},
      {"load second", Json::array({quiet, load}), {where + "the start state must begin with ScenarioLoadAction"}},
      {"a writing step",
       Json::array({load, writing}),
       {where + "the start state may not hold TestScenarioStep, which writes progress"}},
      {"both faults",
       Json::array({writing}),
       {where + "the start state must begin with ScenarioLoadAction",
        where + "the start state may not hold TestScenarioStep, which writes progress"}},
  };
  for (const auto& c : cases) {
    PutScenario("B", Document("Other", [&](Json& d) { d["states"][0]["actions"] = c.startActions; }));
    engine::LogCapture log;
    QuestScenarioFiles files;
    // An empty list of expected errors also means that the template is accepted. The next line
    // compares whole lists, so "both faults" must log two errors in this order and the check may
    // not stop at the first.
    EXPECT_EQ(files.Contains("Other"), c.expected.empty()) << c.label;
    EXPECT_EQ(log.Messages(LogLevel::Error), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace scenarios
