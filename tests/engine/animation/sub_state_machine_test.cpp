/*
 * Runs an animator through a layer where the machine Sofa, with its own inner states, sits beside
 * the plain states Walk and Idle. Behaviours on the states and on the machine write to one shared
 * journal, so the tests can check the exact order of enter and exit hooks as well as the state
 * reached. Parameters are set first and take effect in the next engine step, and taking the
 * journal empties it, so each check covers only the steps since the last take. The JSON test needs
 * no engine: it checks how names resolve to indices and hashes, and which documents are refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/string_hash.h"
#include "engine/log.h"
#include "animation_test_support.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;
using json = nlohmann::json;

// Journals the machine hooks too, and may set an int parameter on entering the machine.
class MachineJournal : public JournalBehaviour {
 public:
  // The base is initialised before the members, so it still gets the full label; only afterwards
  // is the label moved into label_. The journal is held by reference and must outlive this
  // behaviour.
  MachineJournal(Journal& journal, std::string label, std::string setOnEnter = "")
      : JournalBehaviour(journal, label), journal_(journal), label_(std::move(label)),
        setOnEnter_(std::move(setOnEnter)) {}
  void OnStateMachineEnter(Animator& animator, int hash) override {
    // The label must be the machine's own name, as it is used to build the expected full path. A
    // wrong hash adds a suffix to the line, so the journal comparison in the test fails.
    journal_.Add(label_ + ".OnStateMachineEnter" + (hash == StringToHash("Base Layer." + label_) ? "" : "(bad hash)"));
    if (!setOnEnter_.empty()) animator.SetInteger(setOnEnter_, 0);
  }
  void OnStateMachineExit(Animator&, int) override { journal_.Add(label_ + ".OnStateMachineExit"); }

 private:
  Journal& journal_;
  std::string label_;
  std::string setOnEnter_;
};

// The fixture owns the node and passes itself to the behaviour factories, so it must outlive the
// controllers built from its data.
struct SubStateMachineTest : LongFrameEngineFixture, ::testing::Test {
  Node* node = world.CreateNode("Heroine");

  static AnimatorCondition Equals(const char* p, float v) { return {p, AnimatorConditionMode::Equals, v}; }
  static AnimatorCondition If(const char* p) { return {p, AnimatorConditionMode::If, 0.f}; }

  // Walk -> (Id == 1) -> machine Sofa {SitDown, Sit; entry to Sit when Fast} -> exit on Leave ->
  // Walk when Id == 999 (the first exit), else Idle (the second).
  AnimatorControllerData Data(std::string setOnEnter = "") {
    AnimatorControllerData data;
    data.parameters = {ParameterData("Id", AnimatorParameterType::Int), ParameterData("Leave", AnimatorParameterType::Bool),
                       ParameterData("Fast", AnimatorParameterType::Bool)};
    AnimatorLayerData layer;
    layer.name = "Base Layer";
    AnimatorStateData walk = StateData("Walk", 1.f, true);
    AnimatorStateData idle = StateData("Idle", 1.f, true);
    // Behaviours have to be added before the states go into the layer, because the layer takes
    // copies.
    walk.behaviours.push_back(JournalFactory(journal, "Walk"));
    idle.behaviours.push_back(JournalFactory(journal, "Idle"));
    // No default state is named, so the first one listed, Walk, is where the layer starts. The
    // same goes for SitDown inside Sofa.
    layer.states = {walk, idle};
    AnimatorStateMachineData sofa;
    sofa.name = "Sofa";
    AnimatorStateData sitDown = StateData("SitDown", 1.f, true);
    AnimatorStateData sit = StateData("Sit", 1.f, true);
    sitDown.behaviours.push_back(JournalFactory(journal, "SitDown"));
    sit.behaviours.push_back(JournalFactory(journal, "Sit"));
    sofa.states = {sitDown, sit};
    sofa.entryTransitions.push_back({"Sit", {If("Fast")}});
    // A factory rather than an object: each call makes a new behaviour. The name is captured by
    // value since it is a parameter of this method.
    sofa.behaviours.push_back([this, setOnEnter] { return std::make_unique<MachineJournal>(journal, "Sofa", setOnEnter); });
    layer.stateMachines.push_back(sofa);
    // Inner states leave through the exit name, and the transitions from Sofa itself then choose
    // where to go. Those are tried in order, so the unconditional one to Idle must stay last;
    // placed first, it would win even with Id at 999.
    layer.transitions = {TransitionData("Walk", "Sofa", 0.f, {Equals("Id", 1)}),
                         TransitionData("SitDown", kExitName, 0.f, {If("Leave")}),
                         TransitionData("Sit", kExitName, 0.f, {If("Leave")}),
                         TransitionData("Sofa", "Walk", 0.f, {Equals("Id", 999)}),
                         TransitionData("Sofa", "Idle", 0.f)};
    data.layers.push_back(layer);
    return data;
  }
  Animator* Make(AnimatorControllerData data) {
    return node->AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(data), "Test"));
  }
};

TEST_F(SubStateMachineTest, EntersByDefaultOrByEntryAndCallsMachineHooksAroundTheInnerState) {
  auto* animator = Make(Data());
  // The first step enters the default state, and its hook is journalled then.
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), Lines{"Walk.OnStateEnter"});

  animator->SetInteger("Id", 1);
  // Fast is not set, so no entry transition holds and the default SitDown is taken. On a
  // transition the new side is entered, machine before inner state, before the old state is
  // exited.
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Sofa.SitDown"));
  EXPECT_EQ(journal.Take(), (Lines{"Sofa.OnStateMachineEnter", "SitDown.OnStateEnter", "Walk.OnStateExit"}));

  // No exit holds on Id == 1: the second exit of the machine is unconditional.
  animator->SetBool("Leave", true);
  // On leaving, the machine's exit hook comes last, after that of its inner state.
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(journal.Take(), (Lines{"Idle.OnStateEnter", "SitDown.OnStateExit", "Sofa.OnStateMachineExit"}));

  // The entry transition picks the inner state; the first exit that holds wins.
  animator->SetBool("Leave", false);
  animator->SetBool("Fast", true);
  // Id must leave 1 before Walk is played again, or Walk would go straight back into Sofa in the
  // same run.
  animator->SetInteger("Id", 0);
  animator->Play("Walk", 0, 0.f);
  engine.Step(0.1f);
  // Drops the lines written by the jump back to Walk, so the next check sees only the entry into
  // Sofa.
  journal.Take();
  animator->SetInteger("Id", 1);
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
  EXPECT_EQ(journal.Take(), (Lines{"Sofa.OnStateMachineEnter", "Sit.OnStateEnter", "Walk.OnStateExit"}));
  // Two conditions work together here: Leave lets Sit go to the exit, and Id at 999 makes the
  // first exit of Sofa hold, so Walk is reached instead of Idle.
  animator->SetInteger("Id", 999);
  animator->SetBool("Leave", true);
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_EQ(journal.Take(), (Lines{"Walk.OnStateEnter", "Sit.OnStateExit", "Sofa.OnStateMachineExit"}));
}

TEST_F(SubStateMachineTest, MovingInsideTheMachineCallsNoMachineHooks) {
  AnimatorControllerData data = Data();
  // This transition stays inside Sofa and depends on no parameter; it fires once SitDown has
  // played long enough, which the 1 s step below ensures.
  data.layers[0].transitions.push_back(ExitTransitionData("SitDown", "Sit", 1.f, 0.f));
  auto* animator = Make(std::move(data));
  animator->SetInteger("Id", 1);
  engine.Step(0.1f);
  engine.Step(0.1f);
  // By now the animator is in SitDown, and the hooks of getting there are thrown away.
  journal.Take();
  engine.Step(1.f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
  EXPECT_EQ(journal.Take(), (Lines{"Sit.OnStateEnter", "SitDown.OnStateExit"}));
}

TEST_F(SubStateMachineTest, AParameterSetByAHookCountsFromTheNextEvaluation) {
  // The enter hook sets Id to 0; the transition to the machine has already been taken, and the machine is
  // not left on that value (no exit without Leave).
  auto* animator = Make(Data("Id"));
  animator->SetInteger("Id", 1);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetInteger("Id"), 0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SitDown"));
  // One more evaluation with Id at 0: the way out of SitDown needs Leave, which this test doesn't
  // set.
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SitDown"));
}

TEST_F(SubStateMachineTest, PlayIntoAndOutOfAMachineCallsItsHooks) {
  auto* animator = Make(Data());
  engine.Step(0.1f);
  journal.Take();
  // Play names the inner state directly, so neither the default SitDown nor the entry transition
  // decides. Unlike a transition, Play exits the old state before it enters the new one.
  animator->Play("Sit", 0, 0.f);
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"Walk.OnStateExit", "Sofa.OnStateMachineEnter", "Sit.OnStateEnter"}));
  animator->Play("Idle", 0, 0.f);
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"Sit.OnStateExit", "Sofa.OnStateMachineExit", "Idle.OnStateEnter"}));
}

TEST(SubStateMachineJsonTest, ReadsMachinesAndRefusesUnknownNames) {
  // The layer's default is a machine here, not a state, and Sofa names a default other than its
  // first state, so both lookups are tested. The cases below address parts of this document by
  // index, so reordering its arrays would break them.
  const json good = json::parse(R"({
    "parameters": [{"name": "AnimationID", "type": "Int"}, {"name": "CanLeavePoi", "type": "Bool"}],
    "layers": [{"name": "Base Layer", "defaultState": "IdleEntry",
      "states": [{"name": "Walk", "loop": true}],
      "stateMachines": [
        {"name": "IdleEntry", "states": [{"name": "Stand", "loop": true}]},
        {"name": "Sofa", "defaultState": "Sit", "states": [{"name": "SitDown"}, {"name": "Sit"}],
         "entryTransitions": [{"to": "SitDown", "conditions": [{"parameter": "CanLeavePoi", "mode": "IfNot"}]}]}],
      "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "AnimationID", "mode": "Equals", "threshold": 999}]},
        {"from": "Walk", "to": "Sofa", "conditions": [{"parameter": "AnimationID", "mode": "Equals", "threshold": 1}]},
        {"from": "Sit", "to": "exit", "conditions": [{"parameter": "CanLeavePoi"}]},
        {"from": "Sofa", "to": "Walk"}]}]})");
  auto controller = AnimatorController::FromJson(good, "Attic");
  ASSERT_NE(controller, nullptr);
  const auto& layer = controller->GetLayers().at(0);
  ASSERT_EQ(layer.machines.size(), 2u);
  // Inner states live in the layer's flat list, and the default of a layer or a machine is an
  // index into it. The machine IdleEntry therefore resolves to its inner state Stand.
  EXPECT_EQ(layer.states.at(static_cast<std::size_t>(layer.defaultState)).name, "Stand");
  EXPECT_EQ(layer.machines[1].fullPathHash, StringToHash("Base Layer.Sofa"));
  EXPECT_EQ(layer.states.at(static_cast<std::size_t>(layer.machines[1].defaultState)).name, "Sit");
  // The transition from Sofa to Walk is stored as an exit of the machine.
  EXPECT_EQ(layer.machines[1].entries.size(), 1u);
  EXPECT_EQ(layer.machines[1].exits.size(), 1u);
  // A state can be found by the hash of its full path or of its short name.
  EXPECT_EQ(controller->FindState(0, StringToHash("Base Layer.Sofa.Sit")), controller->FindState(0, StringToHash("Sit")));

  struct Case {
    const char* label;
    const char* patch;
    const char* logged;
  };
  // Each patch makes one change to the valid document, so the expected message can come only from
  // that change. For instance, Walk exists in the layer but not in Sofa, so it can't be Sofa's
  // default.
  const Case cases[] = {
      {"unknown entry target", R"([{"op": "replace", "path": "/layers/0/stateMachines/1/entryTransitions/0/to", "value": "Lie"}])",
       "no state \"Lie\" in the state machine \"Sofa\""},
      {"unknown default", R"([{"op": "replace", "path": "/layers/0/stateMachines/1/defaultState", "value": "Walk"}])",
       "no state \"Walk\" in the state machine \"Sofa\""},
      {"taken name", R"([{"op": "replace", "path": "/layers/0/stateMachines/1/name", "value": "Walk"}])",
       "\"Walk\" is taken"},
      {"exit from the layer", R"([{"op": "replace", "path": "/layers/0/transitions/1/to", "value": "exit"}])",
       "only a state inside a state machine"},
      {"empty machine", R"([{"op": "replace", "path": "/layers/0/stateMachines/0/states", "value": []}])",
       "has no states"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The patch is applied to a copy, so the cases don't affect one another.
    EXPECT_EQ(AnimatorController::FromJson(good.patch(json::parse(c.patch)), "Attic"), nullptr) << c.label;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.logged)) << c.label;
  }
}

}  // namespace
}  // namespace engine::testing
