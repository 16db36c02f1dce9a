/*
 * Checks how MachineTemplate turns JSON into variables, states, actions and transitions, and which
 * documents it refuses. Good() builds a fresh valid document: one test reads it whole, the fault
 * table changes one thing in it per case, and the last test writes good and bad versions to disk
 * for LoadFolder. The fixture registers the test actions first, because the document refers to
 * "Step" and "Mood". Parse hands its faults back in a list, whereas those of LoadFolder are looked
 * up in the log.
 */
#include "engine/fsm/machine_template.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "fsm_test_actions.h"

namespace engine::fsm {
namespace {

using Json = nlohmann::json;

struct MachineTemplateTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so the same registration is repeated and has to
  // tolerate that.
  MachineTemplateTest() { testing::RegisterTestActions(); }
};

// A valid document; each bad case below changes one thing in it.
Json Good() {
  // "FINISHED" is used in a transition without being listed under "events", while "GO" has to be
  // declared. State "Two" shows that actions and transitions may be left out.
  return Json::parse(R"({
    "format": "fsm/1",
    "variables": {"Name": {"type": "string", "value": "Intro"},
                  "Pending": {"type": "string", "value": null},
                  "Seen": {"type": "string[]", "value": ["A"]},
                  "Kind": {"type": "enum", "enum": "Mood", "value": "Busy"}},
    "events": ["GO"],
    "start": "One",
    "states": [{"name": "One", "actions": [{"type": "Step", "params": {"Id": "a", "Event": "GO"}}],
                "transitions": [{"on": "FINISHED", "to": "Two"}, {"on": "GO", "to": "One"}]},
               {"name": "Two", "final": true}],
    "globalTransitions": [{"on": "GO", "to": "Two"}]})");
}

TEST_F(MachineTemplateTest, ReadsVariablesStatesActionsAndTransitions) {
  std::vector<std::string> errors;
  // The path is only a label for error lines here; no such file exists.
  auto parsed = MachineTemplate::Parse(Good(), "FSMs/Intro", errors);
  ASSERT_TRUE(parsed) << ::testing::PrintToString(errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(parsed->GetString("Name"), "Intro");
  // A null text reads as absent, which is not the same as an empty string.
  EXPECT_EQ(parsed->GetString("Pending"), std::nullopt);
  EXPECT_EQ(parsed->FindVariable("Seen")->texts, (std::vector<std::string>{"A"}));
  // The number registered for "Busy", not its position in the list, which would be 1.
  EXPECT_EQ(parsed->GetEnum("Kind"), 3);
  // Asking for a variable as the wrong kind gives nothing instead of converting it.
  EXPECT_EQ(parsed->GetEnum("Name"), std::nullopt);
  ASSERT_EQ(parsed->States().size(), 2u);
  // States are referred to by index: "One" is 0, and the transition to "Two" below holds target 1.
  EXPECT_EQ(parsed->StartState(), 0);
  EXPECT_TRUE(parsed->States()[1].final);
  const auto& one = parsed->States()[0];
  ASSERT_EQ(one.actions.size(), 1u);
  // The template holds actions by their base type; the cast shows that the registered name "Step"
  // produced the right class.
  auto* step = dynamic_cast<testing::StepAction*>(one.actions[0].get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Id, "a");
  EXPECT_EQ(step->StateName(), "One");
  EXPECT_EQ(step->TypeName(), "Step");
  // An action in a template belongs to no machine yet.
  EXPECT_EQ(step->Machine(), nullptr);
  EXPECT_EQ(one.transitions.size(), 2u);
  EXPECT_EQ(one.transitions[0].target, 1);
  EXPECT_EQ(parsed->GlobalTransitions().size(), 1u);
}

TEST_F(MachineTemplateTest, RefusesFaultyDocumentsWithALineNamingFileAndPlace) {
  struct Case {
    const char* label;
    // Takes the document by reference, so a case can replace it altogether, as the first one does.
    std::function<void(Json&)> change;
    const char* expected;
  };
  // Each text is the telling part of a message, not the whole line. One change can cause several
  // faults: renaming the second state to "One" also leaves the transition to "Two" without a
  // target.
  const Case cases[] = {
      {"not an object", [](Json& d) { d = Json::array(); }, "expected a JSON object"},
      {"other format", [](Json& d) { d["format"] = "fsm/2"; }, "expected \"format\": \"fsm/1\""},
      {"unknown member", [](Json& d) { d["stats"] = 1; }, "unknown member 'stats'"},
      {"variable type", [](Json& d) { d["variables"]["Name"]["type"] = "int"; }, "variable 'Name': unknown type 'int'"},
      {"text value", [](Json& d) { d["variables"]["Name"]["value"] = 3; }, "variable 'Name': expected a string or null"},
      {"array value", [](Json& d) { d["variables"]["Seen"]["value"] = Json::parse("[1]"); },
       "variable 'Seen': expected an array of strings"},
      {"enum type", [](Json& d) { d["variables"]["Kind"]["enum"] = "Colour"; }, "unknown enumeration type 'Colour'"},
      {"enum value", [](Json& d) { d["variables"]["Kind"]["value"] = "Sleepy"; }, "expected a value of Mood by name"},
      {"no states", [](Json& d) { d["states"] = Json::array(); }, "expected a non-empty array of \"states\""},
      {"duplicate state", [](Json& d) { d["states"][1]["name"] = "One"; }, "state 'One': a second state of that name"},
      {"unknown action", [](Json& d) { d["states"][0]["actions"][0]["type"] = "Dance"; },
       "state 'One': unknown action type 'Dance'"},
      {"unknown parameter", [](Json& d) { d["states"][0]["actions"][0]["params"]["Speed"] = 2; },
       "state 'One', action 0 (Step): no field 'Speed' to set"},
      {"ill-typed parameter", [](Json& d) { d["states"][0]["actions"][0]["params"]["FinishOnEnter"] = "yes"; },
       "field 'FinishOnEnter': expected true or false"},
      {"undeclared event parameter", [](Json& d) { d["states"][0]["actions"][0]["params"]["Event"] = "STOP"; },
       "action 0 (Step): the event 'STOP' is not declared"},
      {"unknown target", [](Json& d) { d["states"][0]["transitions"][0]["to"] = "Three"; },
       "state 'One': a transition to the unknown state 'Three'"},
      {"undeclared event", [](Json& d) { d["states"][0]["transitions"][1]["on"] = "STOP"; },
       "state 'One': the event 'STOP' is not declared"},
      {"global target", [](Json& d) { d["globalTransitions"][0]["to"] = "Zero"; },
       "global transitions: a transition to the unknown state 'Zero'"},
      {"no start", [](Json& d) { d.erase("start"); }, "expected the name of the \"start\" state"},
      {"unknown start", [](Json& d) { d["start"] = "Zero"; }, "the start state 'Zero' is not a state"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so changes don't pile up.
    Json document = Good();
    c.change(document);
    std::vector<std::string> errors;
    // One fault is enough to get no template at all, even where the rest of the document is fine.
    EXPECT_EQ(MachineTemplate::Parse(document, "FSMs/Intro", errors), nullptr) << c.label;
    bool found = false;
    // Both conditions must hold on the same line: the fault somewhere in it, and the tag with the
    // file name at its very start, which rfind with position 0 tests. Other lines may be present.
    for (const auto& line : errors) found = found || (line.find(c.expected) != std::string::npos &&
                                                      line.rfind("[StateMachine] FSMs/Intro", 0) == 0);
    EXPECT_TRUE(found) << c.label << ": " << ::testing::PrintToString(errors);
  }
}

TEST_F(MachineTemplateTest, LoadFolderSkipsRefusedFilesAndLogsThem) {
  TempFolder folder;
  // Declared after the folder and therefore undone before the folder goes away.
  ScopedResourceRoot root(folder.Path());
  std::filesystem::create_directories(folder / "FSMs/Quests");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadFolder reads it.
  std::ofstream(folder / "FSMs/Quests/A.json") << Good().dump();
  // The two bad files fail at different stages: B is valid JSON but a faulty template, C is not
  // JSON at all. Neither may keep A from loading.
  Json bad = Good();
  bad["start"] = "Nowhere";
  std::ofstream(folder / "FSMs/Quests/B.json") << bad.dump();
  std::ofstream(folder / "FSMs/Quests/C.json") << "{ not json";
  LogCapture log;
  // Backslashes and a trailing separator are accepted; the template's name still comes out with
  // forward slashes and no extension.
  auto loaded = MachineTemplate::LoadFolder("FSMs\\Quests\\");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->GetName(), "FSMs/Quests/A");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "FSMs/Quests/B: the start state 'Nowhere' is not a state"));
  // One error line for each refused file, B and C.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine::fsm
