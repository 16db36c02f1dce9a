/*
 * Runs state machines to check their variables, their sub-machines and the global variables, with
 * templates kept in a temporary resource root. Put writes a resource, Make parses a template and
 * attaches a machine to the host node, engine.Step advances it, and TakeSteps returns the hook
 * calls since it was last asked. The tests Put a child template before parsing the parent that
 * names it. Globals are shared beyond a single test and read anew by Reload, so the fixture
 * reloads them when it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/fsm/global_variables.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "fsm_test_actions.h"

namespace engine::fsm {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;
using testing::TakeSteps;

// Machines over templates in a resource folder of their own, for sub-machines and the globals.
struct MachineVariablesTest : ::testing::Test {
  // The order of these members matters: the root needs the folder's path and the host needs the
  // engine. Destruction runs backwards, so the engine goes while its resources still exist.
  TempFolder folder;
  ScopedResourceRoot root{folder.Path()};
  Engine engine{std::make_unique<ManualClock>()};
  Node* host = engine.GetWorld().CreateNode("Host");

  MachineVariablesTest() {
    testing::RegisterTestActions();
    // Throws away journal lines that an earlier test may have left.
    TakeSteps();
  }
  ~MachineVariablesTest() override {
    // Later tests read the globals of their own resource root.
    std::filesystem::remove_all(folder.Path() / "FSMs");
    // The destructor body runs before the members are destroyed, so this still reads the temporary
    // root. With FSMs deleted there is no globals resource, which leaves the set empty.
    GlobalVariables::Reload();
  }

  // Takes a resource name without extension; "FSMs/Panels/Child" becomes Child.json below the
  // root.
  void Put(const std::string& name, const std::string& text) {
    const auto path = folder.Path() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::shared_ptr<MachineTemplate> Parse(const std::string& text, Lines& errors) {
    return MachineTemplate::Parse(Json::parse(text), "FSMs/Root", errors);
  }
  // The machine is disabled while it gets its template, so it can't run half set up. When this
  // returns, the actions are initialised but none is entered; the first Step enters the start
  // state. EXPECT is used because ASSERT can't stand in a function that returns a value.
  StateMachine* Make(const std::string& text) {
    Lines errors;
    auto parsed = Parse(text, errors);
    EXPECT_TRUE(parsed) << ::testing::PrintToString(errors);
    auto* machine = host->AddComponent<StateMachine>();
    machine->SetEnabled(false);
    machine->SetTemplate(parsed);
    machine->SetEnabled(true);
    return machine;
  }
};

// C2 is final yet has an action of its own, so the child isn't finished until that action is.
// "Note" also exists in the parent with another value, which shows whose variable is read.
constexpr const char* kChild = R"({"format": "fsm/1", "start": "C1",
  "variables": {"PanelB": {"type": "node"}, "Note": {"type": "string", "value": "child"}},
  "states": [{"name": "C1", "actions": [{"type": "Step", "params": {"Id": "c1"}}],
              "transitions": [{"on": "FINISHED", "to": "C2"}]},
             {"name": "C2", "final": true, "actions": [{"type": "Step", "params": {"Id": "c2"}}]}]})";

// "Panels/Child" is looked up below FSMs, so it matches the resource put at "FSMs/Panels/Child".
// State B has no transitions and holds the machine once reached.
constexpr const char* kParent = R"({"format": "fsm/1", "start": "A",
  "variables": {"PanelA": {"type": "node"}, "Note": {"type": "string", "value": "parent"}},
  "states": [{"name": "A", "actions": [{"type": "Step", "params": {"Id": "a"}}], "subMachine": "Panels/Child",
              "transitions": [{"on": "FINISHED", "to": "B"}]},
             {"name": "B", "actions": [{"type": "Step", "params": {"Id": "b"}}]}]})";

TEST_F(MachineVariablesTest, NodeVariablesAreWeakAndTakeNoValueInADocument) {
  StateMachine* m = Make(kChild);
  Node* panel = engine.GetWorld().CreateNode("Panel");
  EXPECT_EQ(m->GetNode("PanelB"), nullptr);
  EXPECT_TRUE(m->SetNode("PanelB", panel));
  EXPECT_EQ(m->GetNode("PanelB"), panel);
  Destroy(panel);
  engine.Step(0.02f);
  // The variable does not hold on to the destroyed node; it reads as null instead of giving a
  // stale pointer.
  EXPECT_EQ(m->GetNode("PanelB"), nullptr);
  LogCapture log;
  // "Note" exists but holds text, so setting a node is refused, and the message reports that there
  // is no node variable of that name.
  EXPECT_FALSE(m->SetNode("Note", host));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[StateMachine] FSMs/Root: no node variable 'Note'"));

  Lines errors;
  EXPECT_FALSE(Parse(R"({"format": "fsm/1", "start": "S", "states": [{"name": "S"}],
    "variables": {"P": {"type": "node", "value": "Panel"}}})", errors));
  EXPECT_EQ(errors, Lines{"[StateMachine] FSMs/Root, variable 'P': a node variable takes no value"});
}

TEST_F(MachineVariablesTest, ASubMachineRunsAlongsideItsStateAndFinishesIt) {
  // Has to exist before Make, because parsing the parent resolves its sub-machine.
  Put("FSMs/Panels/Child", kChild);
  StateMachine* m = Make(kParent);
  // Initialised in the parent's state order: the state's actions, then its child's.
  EXPECT_EQ(TakeSteps(), (Lines{"a.Init", "c1.Init", "c2.Init", "b.Init"}));
  ASSERT_EQ(m->SubMachines().size(), 1u);
  StateMachine& child = *m->SubMachines()[0];
  EXPECT_EQ(child.GetString("Note"), "child");
  EXPECT_EQ(&child.Root(), m);

  // One Step both enters and updates the start state, with the parent's action ahead of the
  // child's in each round.
  engine.Step(0.02f);
  EXPECT_EQ(TakeSteps(), (Lines{"a.Enter", "c1.Enter", "a.Update", "c1.Update"}));
  m->ActiveActions()[0]->Finish();
  // The parent's actions are done, the child is not: the state stays.
  EXPECT_EQ(m->ActiveStateName(), "A");
  // The child moves on within this call, without a Step. Its action "a" in the parent has finished
  // but gets no Exit line yet: actions are exited when their state is left.
  child.ActiveActions()[0]->Finish();
  EXPECT_EQ(child.ActiveStateName(), "C2");
  EXPECT_EQ(m->ActiveStateName(), "A");
  EXPECT_EQ(TakeSteps(), (Lines{"c1.Exit", "c2.Enter"}));
  // Now both the parent's action and the child are done, so "FINISHED" fires and the parent moves
  // to B inside this call. The parent's action exits before the child's.
  child.ActiveActions()[0]->Finish();
  EXPECT_EQ(m->ActiveStateName(), "B");
  EXPECT_EQ(TakeSteps(), (Lines{"a.Exit", "c2.Exit", "b.Enter"}));
}

TEST_F(MachineVariablesTest, LeavingTheStateExitsTheChildAndDestroyingTheParentTearsItDown) {
  Put("FSMs/Panels/Child", kChild);
  StateMachine* m = Make(kParent);
  engine.Step(0.02f);
  TakeSteps();
  // Going to the state that is already active is a real exit and entry, not a no-op.
  m->GoTo("A");
  // Entered again: the child starts over at its start state.
  EXPECT_EQ(TakeSteps(), (Lines{"a.Exit", "c1.Exit", "a.Enter", "c1.Enter"}));
  // Kept so that it can be called after its machine is gone; the late Finish below must change
  // nothing.
  auto childAction = m->SubMachines()[0]->ActiveActions()[0];
  Destroy(m);
  engine.Step(0.02f);
  // Teardown is not an exit: StepAction logs ".Destroyed" here and no ".Exit".
  EXPECT_EQ(TakeSteps(), (Lines{"a.Destroyed", "c1.Destroyed"}));
  childAction->Finish();
  EXPECT_EQ(TakeSteps(), Lines{});
}

TEST_F(MachineVariablesTest, SubMachineFaultsAreRefusedAtLoad) {
  // A names B and B names A, so following the references would never end.
  Put("FSMs/Loop/A", R"({"format": "fsm/1", "start": "S", "states": [{"name": "S", "subMachine": "Loop/B"}]})");
  Put("FSMs/Loop/B", R"({"format": "fsm/1", "start": "S", "states": [{"name": "S", "subMachine": "Loop/A"}]})");
  // Writes a chain in which 1 names 2 and so on up to 5, which names none. Starting at Deep/2
  // gives four levels, the most allowed; starting at Deep/1 gives five.
  for (int level = 1; level <= 5; ++level)
    Put("FSMs/Deep/" + std::to_string(level),
        R"({"format": "fsm/1", "start": "S", "states": [{"name": "S")" +
            (level < 5 ? R"(, "subMachine": "Deep/)" + std::to_string(level + 1) + "\"" : std::string()) + "}]}");
  struct Case {
    std::string sub;
    bool accepted;
    std::string fault;
  };
  const Case cases[] = {
      {"Deep/2", true, ""},  // four levels below the root: 2, 3, 4, 5
      {"Deep/1", false, "sub-machines nest deeper than 4 levels"},
      {"Loop/A", false, "the sub-machine 'Loop/A' contains itself"},
      {"Missing", false, "the sub-machine 'Missing' is not a resource"},
  };
  for (const auto& c : cases) {
    Lines errors;
    auto parsed = Parse(R"({"format": "fsm/1", "start": "S", "states": [{"name": "S", "subMachine": ")" + c.sub +
                            R"("}]})",
                        errors);
    EXPECT_EQ(parsed != nullptr, c.accepted) << c.sub << ::testing::PrintToString(errors);
    if (c.accepted) continue;
    // A fault may come with other lines, so one match among them is enough.
    const bool named = std::any_of(errors.begin(), errors.end(),
                                   [&](const std::string& line) { return line.find(c.fault) != std::string::npos; });
    EXPECT_TRUE(named) << c.sub << ::testing::PrintToString(errors);
  }
}

TEST_F(MachineVariablesTest, GlobalsComeFromTheirResourceAndAreCheckedLikeATemplate) {
  // The temporary root has no globals resource yet; that gives an empty set.
  GlobalVariables::Reload();
  EXPECT_TRUE(GlobalVariables::Current().All().empty());

  Put("FSMs/Globals", R"({"format": "fsm-globals/1", "variables": {"PanelA": {"type": "node"},
    "Mode": {"type": "string", "value": "calm"}, "Kind": {"type": "enum", "enum": "Mood", "value": "Busy"}}})");
  GlobalVariables::Reload();
  auto& globals = GlobalVariables::Current();
  EXPECT_EQ(globals.GetString("Mode"), "calm");
  EXPECT_EQ(globals.GetEnum("Kind"), 3);
  EXPECT_TRUE(globals.SetNode("PanelA", host));
  // Fetched again to show that the write through the reference reached the shared set.
  EXPECT_EQ(GlobalVariables::Current().GetNode("PanelA"), host);
  LogCapture log;
  // Setting an unknown name is refused and does not create a variable.
  EXPECT_FALSE(globals.SetString("Missing", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[GlobalVariables]: no text variable 'Missing'"));

  // Only PanelA is faulty, yet the valid "Mode" is dropped as well: the document is refused whole,
  // and the values of the earlier load are not kept.
  Put("FSMs/Globals", R"({"format": "fsm-globals/1", "variables": {"PanelA": {"type": "node", "value": 1},
    "Mode": {"type": "string", "value": "calm"}}})");
  GlobalVariables::Reload();
  EXPECT_TRUE(GlobalVariables::Current().All().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[StateMachine] FSMs/Globals, variable 'PanelA': a node variable takes no value"));
}

TEST_F(MachineVariablesTest, AMachineInASceneFileReadsItsTemplateWhenCreated) {
  Put("FSMs/Placed", kChild);
  Node* placed = engine.GetWorld().CreateNode("Placed");
  // Deactivated before the component is added, so the machine can't start before its "Template"
  // field has been read.
  placed->SetActive(false);
  auto* m = placed->AddComponent<StateMachine>();
  Json fields = {{"Template", "FSMs/Placed"}};
  FieldReport report;
  FieldSink::Read(fields, *m, nullptr, report, "test");
  EXPECT_TRUE(report.errors.empty());
  // Activation comes after the fields are filled, and by the next line the machine must have its
  // template loaded by name.
  placed->SetActive(true);
  ASSERT_TRUE(m->GetTemplate());
  EXPECT_EQ(m->GetMachineName(), "FSMs/Placed");
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "C1");
}

}  // namespace
}  // namespace engine::fsm
