/*
 * Checks that UiController creates its listed panels as inactive children and stores them in node
 * variables of the same name: in the state machine on its node, in the globals and in the
 * sub-machine. The fixture writes small machines, templates and scenes to a folder and loads them
 * through the scene loader. A probe action in the start state records what the variables hold on
 * entry, which proves the panels were handed over before that state ran. A second scene has the
 * controller without a machine.
 */
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include "engine/component_registry.h"
#include "engine/fsm/global_variables.h"
#include "engine/fsm/state_machine.h"
#include "engine/scene_loader.h"
#include "engine/fsm/fsm_test_actions.h"
#include "engine/scene_test_types.h"

namespace ui {
namespace {

using Lines = std::vector<std::string>;

// Writes on entry what the three panel variables name, so the test sees them as the first state saw them.
class PanelProbeAction : public engine::fsm::Action {
 public:
  // Static, so the test can read the result without reaching the action instance that the machine
  // creates from JSON. It outlives a test, which is why the fixture clears it.
  static Lines& Seen() {
    static Lines lines;
    return lines;
  }
  void OnEnter() override {
    const auto name = [](engine::Node* node) {
      // A variable that was never filled reads "null", which keeps it apart from a panel that is
      // present but inactive.
      return node ? node->GetName() + (node->ActiveSelf() ? " active" : " inactive") : std::string("null");
    };
    engine::fsm::StateMachine* machine = Machine();
    // The order is the machine's PanelA and PanelB, the global PanelA, then the sub-machine's
    // PanelB. The list is replaced on each entry, not extended.
    Seen() = {name(machine->GetNode("PanelA")), name(machine->GetNode("PanelB")),
              name(engine::fsm::GlobalVariables::Current().GetNode("PanelA")),
              name(machine->SubMachines().at(0)->GetNode("PanelB"))};
  }
};

struct UiControllerTest : engine::testing::SceneFixture, ::testing::Test {
  UiControllerTest() {
    // The scene and machine files refer to these types by name, so the names are registered before
    // anything is loaded.
    engine::ComponentRegistry::Register<engine::fsm::StateMachine>("StateMachine");
    engine::ComponentRegistry::Register<UiController>("UiController");
    engine::fsm::testing::RegisterTestActions();
    engine::fsm::ActionRegistry::Register<PanelProbeAction>("PanelProbe");
    world.GetExecutionOrder().Set<UiController>(-1);
    // The globals declare only PanelA and the child machine only PanelB, while the main machine
    // declares both. Each place is thus checked for a variable it really has.
    Put("FSMs/Globals.json", R"({"format": "fsm-globals/1", "variables": {"PanelA": {"type": "node"}}})");
    Put("FSMs/Panels/Child.json", R"({"format": "fsm/1", "start": "C", "variables": {"PanelB": {"type": "node"}},
      "states": [{"name": "C"}]})");
    Put("FSMs/Panels/Main.json", R"({"format": "fsm/1", "start": "S",
      "variables": {"PanelA": {"type": "node"}, "PanelB": {"type": "node"}},
      "states": [{"name": "S", "subMachine": "Panels/Child", "actions": [{"type": "PanelProbe"}]}]})");
    // The root's name is what ties a panel to its variable, so it has to match the names declared
    // above.
    Put("Prefabs/PanelA.template", R"({"root": {"name": "PanelA"}})");
    Put("Prefabs/PanelB.template", R"({"root": {"name": "PanelB"}})");
    Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/Panels", "Scenes/Bare"]})");
    // The controller is listed after the machine: its execution order still puts it first.
    Put("Scenes/Panels.scene", R"({"roots": [{"name": "Menu", "components": [
      {"type": "StateMachine", "fields": {"Template": "FSMs/Panels/Main"}},
      {"type": "UiController", "fields": {"_guiPanels": ["Prefabs/PanelA", "Prefabs/PanelB"]}}]}]})");
    Put("Scenes/Bare.scene", R"({"roots": [{"name": "Bare", "components": [
      {"type": "UiController", "fields": {"_guiPanels": ["Prefabs/PanelA"]}}]}]})");
    // The globals are read again only now, after their file has been written.
    engine::fsm::GlobalVariables::Reload();
    // EXPECT and not ASSERT, because a fatal assertion returns a value-less result and cannot be
    // used in a constructor.
    EXPECT_TRUE(engine.GetSceneLoader().LoadBuildList());
    PanelProbeAction::Seen().clear();
  }
  ~UiControllerTest() override {
    // The files go first, so the reload drops this fixture's globals instead of reading them again
    // and leaving them to later tests. The base's folder still exists while this body runs.
    std::filesystem::remove_all(folder.Path() / "FSMs");
    engine::fsm::GlobalVariables::Reload();
  }
  void Step() { engine.Step(0.02f); }
};

TEST_F(UiControllerTest, HandsInactivePanelsToTheMachineTheGlobalsAndTheSubMachineBeforeTheFirstState) {
  ASSERT_TRUE(engine.GetSceneLoader().LoadScene("Panels"));
  Step();
  Step();
  EXPECT_EQ(PanelProbeAction::Seen(), (Lines{"PanelA inactive", "PanelB inactive", "PanelA inactive", "PanelB inactive"}));
  engine::Node* menu = world.FindNode("Menu");
  ASSERT_TRUE(menu);
  // One child per listed panel: the globals and the sub-machine got no copies of their own.
  EXPECT_EQ(menu->GetChildCount(), 2);
  EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

TEST_F(UiControllerTest, ANodeWithoutAMachineCreatesNothing) {
  ASSERT_TRUE(engine.GetSceneLoader().LoadScene("Bare"));
  Step();
  Step();
  engine::Node* bare = world.FindNode("Bare");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiController] no state machine on " + bare->GetPath()));
  // The controller lists PanelA, yet without a machine to receive it no panel is instantiated.
  EXPECT_EQ(bare->GetChildCount(), 0);
}

}  // namespace
}  // namespace ui
