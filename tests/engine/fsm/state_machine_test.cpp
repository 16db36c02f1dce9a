/*
 * Runs small JSON machine descriptions through a real engine and checks the order in which their
 * actions are called. The Step test action writes lines such as "a1.Enter" to a step log shared by
 * the whole test program, and TakeSteps hands over the lines gathered since its last call. Tests
 * therefore drain the log before the part they examine and compare whole lists, which also proves
 * that no other call happened. Time passes only through engine.Step, while Finish, SendEvent and
 * GoTo act at once, inside the call.
 */
#include "engine/fsm/state_machine.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/world.h"
#include "fsm_test_actions.h"

namespace engine::fsm {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;
using testing::TakeSteps;

// Every test gets a new engine, but the step log lives outside the fixture and carries over from
// one test to the next.
struct StateMachineTest : ::testing::Test {
  Engine engine{std::make_unique<ManualClock>()};
  // Must stay declared below engine: members are initialised in that order and this one asks the
  // engine for its world.
  Node* host = engine.GetWorld().CreateNode("Host");

  StateMachineTest() {
    testing::RegisterTestActions();
    // Throws away whatever an earlier test left in the log, so the first comparison sees this
    // test's lines only.
    TakeSteps();
  }

  // A machine made as the runner makes it: added, disabled, given the template, enabled.
  StateMachine* Make(const std::string& document) {
    std::vector<std::string> errors;
    auto parsed = MachineTemplate::Parse(Json::parse(document), "Test", errors);
    // An EXPECT rather than an ASSERT, since the fatal form can't be used in a function that
    // returns a value. The parser's own messages are printed on failure.
    EXPECT_TRUE(parsed) << ::testing::PrintToString(errors);
    auto* machine = host->AddComponent<StateMachine>();
    // Switched off while it has no template, so that the enabling below finds the template in
    // place. By the time Make returns, the Init lines are already in the log.
    machine->SetEnabled(false);
    machine->SetTemplate(parsed);
    machine->SetEnabled(true);
    return machine;
  }
  // The index counts the actions of whichever state is active now, in document order, so the same
  // index means another action after a transition.
  static Action& ActiveAction(StateMachine& m, std::size_t i) { return *m.ActiveActions()[i]; }
};

// A's two actions never finish by themselves, so a test decides when A ends. B ends in its first
// update and C on entry, so once A is done a single frame carries the machine to its final state.
// JUMP is only a global transition; no state lists it.
constexpr const char* kThreeStates = R"({"format": "fsm/1", "events": ["JUMP"], "start": "A",
  "variables": {"Note": {"type": "string", "value": "x"}},
  "states": [
    {"name": "A", "actions": [{"type": "Step", "params": {"Id": "a1"}}, {"type": "Step", "params": {"Id": "a2"}}],
     "transitions": [{"on": "FINISHED", "to": "B"}]},
    {"name": "B", "actions": [{"type": "Step", "params": {"Id": "b", "FinishOnUpdate": true}}],
     "transitions": [{"on": "FINISHED", "to": "C"}]},
    {"name": "C", "final": true, "actions": [{"type": "Step", "params": {"Id": "c", "FinishOnEnter": true}}]}],
  "globalTransitions": [{"on": "JUMP", "to": "C"}]})";

TEST_F(StateMachineTest, InitialisesOnceThenStartsInTheNextFramesStartPhase) {
  StateMachine* m = Make(kThreeStates);
  // Actions of all three states are initialised up front, in document order, though none is
  // entered before the first frame.
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Init", "a2.Init", "b.Init", "c.Init"}));
  // An empty name means that no state is active.
  EXPECT_EQ(m->ActiveStateName(), "");
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "A");
  // Entered in the start phase, updated in the same frame.
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Enter", "a2.Enter", "a1.Update", "a2.Update"}));
}

TEST_F(StateMachineTest, FollowsFinishedOnceEveryActionOfTheStateIsDone) {
  StateMachine* m = Make(kThreeStates);
  engine.Step(0.02f);
  TakeSteps();
  // The second action ends first: with a1 still open, A is not done and no FINISHED is sent.
  ActiveAction(*m, 1).Finish();
  EXPECT_EQ(m->ActiveStateName(), "A");
  // A second finish of the same entry changes nothing.
  ActiveAction(*m, 1).Finish();
  EXPECT_EQ(TakeSteps(), Lines{});
  // Closes the last open action, so the transition runs inside this call without a frame: both
  // exits in list order, then B's entry.
  ActiveAction(*m, 0).Finish();
  EXPECT_EQ(m->ActiveStateName(), "B");
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Exit", "a2.Exit", "b.Enter"}));
  EXPECT_FALSE(m->Finished());
  // B finishes in its first update; C finishes on entry and is final.
  engine.Step(0.02f);
  EXPECT_EQ(TakeSteps(), (Lines{"b.Update", "b.Exit", "c.Enter"}));
  EXPECT_EQ(m->ActiveStateName(), "C");
  EXPECT_TRUE(m->Finished());
  // A finished machine stays in C but runs nothing more, not even an update.
  engine.Step(0.02f);
  EXPECT_EQ(TakeSteps(), Lines{});
}

TEST_F(StateMachineTest, ATransitionDuringEntryStopsEnteringTheRest) {
  // a1 asks for B from within its own Enter, when a2's turn has not yet come.
  StateMachine* m = Make(R"({"format": "fsm/1", "start": "A", "states": [
    {"name": "A", "actions": [{"type": "Step", "params": {"Id": "a1", "GoToOnEnter": "B"}},
                              {"type": "Step", "params": {"Id": "a2"}}]},
    {"name": "B", "actions": [{"type": "Step", "params": {"Id": "b"}}]}]})");
  TakeSteps();
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "B");
  // Only the entered action is exited; a2 is never entered.
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Enter", "a1.Exit", "b.Enter", "b.Update"}));
}

TEST_F(StateMachineTest, EventsFollowTheStatesTransitionThenAGlobalOneElseAreDropped) {
  StateMachine* m = Make(kThreeStates);
  engine.Step(0.02f);
  TakeSteps();
  // No transition names this event, neither in A nor globally, so it is dropped and A stays
  // active.
  m->SendEvent("NOBODY");
  EXPECT_EQ(m->ActiveStateName(), "A");
  // A itself only reacts to FINISHED, so the search moves on to the global list and finds C there.
  m->SendEvent("JUMP");
  EXPECT_EQ(m->ActiveStateName(), "C");
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Exit", "a2.Exit", "c.Enter"}));
}

TEST_F(StateMachineTest, GoToTheActiveStateEntersItAgainAndAnUnknownStateIsAnError) {
  StateMachine* m = Make(kThreeStates);
  engine.Step(0.02f);
  TakeSteps();
  // Gives the new entry something to reset. The other action is still open, so this finish alone
  // doesn't lead to B.
  ActiveAction(*m, 0).Finish();
  // Going to the state that is already active is a full exit and entry, not a no-op.
  EXPECT_TRUE(m->GoTo("A"));
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Exit", "a2.Exit", "a1.Enter", "a2.Enter"}));
  // The new entry starts unfinished.
  EXPECT_FALSE(ActiveAction(*m, 0).IsFinished());
  LogCapture log;
  // A refused GoTo returns false, logs the name it could not find and leaves the active state as
  // it was.
  EXPECT_FALSE(m->GoTo("Z"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[StateMachine] Test: no state 'Z' to go to"));
  EXPECT_EQ(m->ActiveStateName(), "A");
}

TEST_F(StateMachineTest, AStateWithoutActionsFinishesAtOnce) {
  StateMachine* m = Make(R"({"format": "fsm/1", "start": "A", "states": [
    {"name": "A", "transitions": [{"on": "FINISHED", "to": "B"}]},
    {"name": "B", "final": true}]})");
  // With no action to wait for, A sends FINISHED on entry, so one frame is enough to pass through
  // A and end in B.
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "B");
  EXPECT_TRUE(m->Finished());
}

TEST_F(StateMachineTest, ATransitionAskedForWhileExitingFollowsTheOneUnderWay) {
  // Leaving A for B triggers a second request, for C, in the middle of the first transition.
  StateMachine* m = Make(R"({"format": "fsm/1", "events": ["GO"], "start": "A", "states": [
    {"name": "A", "actions": [{"type": "Step", "params": {"Id": "a", "GoToOnExit": "C"}}],
     "transitions": [{"on": "GO", "to": "B"}]},
    {"name": "B", "actions": [{"type": "Step", "params": {"Id": "b"}}]},
    {"name": "C", "actions": [{"type": "Step", "params": {"Id": "c"}}]}]})");
  engine.Step(0.02f);
  TakeSteps();
  m->SendEvent("GO");
  // The second request waits its turn: B is entered completely and only then left for C. Nothing
  // is nested and no state is skipped.
  EXPECT_EQ(TakeSteps(), (Lines{"a.Exit", "b.Enter", "b.Exit", "c.Enter"}));
  EXPECT_EQ(m->ActiveStateName(), "C");
}

TEST_F(StateMachineTest, AThrowingActionIsLoggedAndStaysUnfinished) {
  LogCapture log;
  // The action is told both to throw and to finish on entry. The exception wins: the entry doesn't
  // count as finished, so FINISHED is not sent and B is not reached.
  StateMachine* m = Make(R"({"format": "fsm/1", "start": "A", "states": [
    {"name": "A", "actions": [{"type": "Step", "params": {"Id": "a", "ThrowOnEnter": true, "FinishOnEnter": true}}],
     "transitions": [{"on": "FINISHED", "to": "B"}]},
    {"name": "B"}]})");
  engine.Step(0.02f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[StateMachine] Test, state 'A': Step threw in OnEnter: broken step"));
  EXPECT_EQ(m->ActiveStateName(), "A");
  EXPECT_FALSE(ActiveAction(*m, 0).IsFinished());
}

TEST_F(StateMachineTest, AnEndlessChainOfTransitionsStopsTheMachine) {
  LogCapture log;
  // Two empty states that finish into each other would keep the first frame from ever returning.
  // The machine gives up after a bounded number of transitions and ends finished, with no active
  // state.
  StateMachine* m = Make(R"({"format": "fsm/1", "start": "A", "states": [
    {"name": "A", "transitions": [{"on": "FINISHED", "to": "B"}]},
    {"name": "B", "transitions": [{"on": "FINISHED", "to": "A"}]}]})");
  engine.Step(0.02f);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "transitions in one go"));
  EXPECT_TRUE(m->Finished());
  EXPECT_EQ(m->ActiveStateName(), "");
}

TEST_F(StateMachineTest, DestroyingTheMachineTearsDownItsActiveStateAndIgnoresLateFinishes) {
  StateMachine* m = Make(kThreeStates);
  engine.Step(0.02f);
  TakeSteps();
  // Fetched before Destroy, so that the late Finish below needn't go through the machine.
  auto first = m->ActiveActions()[0];
  Destroy(m);
  first->Finish();
  // Destroy tears nothing down on the spot; the Destroyed lines come with the next frame.
  EXPECT_EQ(TakeSteps(), Lines{});
  engine.Step(0.02f);
  // A teardown, not an exit: no Exit, and the finish above led nowhere.
  EXPECT_EQ(TakeSteps(), (Lines{"a1.Destroyed", "a2.Destroyed"}));
}

TEST_F(StateMachineTest, AnActionWithoutItsOwnTeardownIsExitedWhenTheMachineIsDestroyed) {
  StateMachine* m = Make(R"({"format": "fsm/1", "start": "A", "states": [
    {"name": "A", "actions": [{"type": "PlainExit", "params": {"Id": "p"}}]}]})");
  engine.Step(0.02f);
  Destroy(m);
  engine.Step(0.02f);
  // PlainExit has no teardown of its own, so its Exit runs instead. Step, which has one, writes
  // Destroyed in the same situation.
  EXPECT_EQ(TakeSteps(), Lines{"p.Exit"});
}

TEST_F(StateMachineTest, AMachineDestroyedFromItsOwnEntryInsideAnEventHandlerDispatchesNothingMore) {
  // Both of B's actions finish on entry, so C would follow if the entry were carried through. b1
  // destroys the machine first, which must cut off b2, the FINISHED event and C.
  StateMachine* m = Make(R"({"format": "fsm/1", "events": ["POKE"], "start": "A", "states": [
    {"name": "A", "actions": [{"type": "Step", "params": {"Id": "a"}}], "transitions": [{"on": "POKE", "to": "B"}]},
    {"name": "B", "actions": [{"type": "Step", "params": {"Id": "b1", "DestroyMachineOnEnter": true,
                                                          "FinishOnEnter": true}},
                              {"type": "Step", "params": {"Id": "b2", "FinishOnEnter": true}}],
     "transitions": [{"on": "FINISHED", "to": "C"}]},
    {"name": "C", "actions": [{"type": "Step", "params": {"Id": "c"}}]}]})");
  engine.Step(0.02f);
  TakeSteps();
  Event<> poke;
  // Puts the destruction deep in the call chain: the raised event calls SendEvent, which enters B,
  // whose action destroys the machine that is still running.
  poke.Subscribe([m] { m->SendEvent("POKE"); });
  poke.Raise();
  // The entry stops at the destroying action; the rest of the state and its FINISHED never run.
  EXPECT_EQ(TakeSteps(), (Lines{"a.Exit", "b1.Enter"}));
  engine.Step(0.02f);
  // Only b1 is torn down: a had its Exit before, and b2 was never entered.
  EXPECT_EQ(TakeSteps(), Lines{"b1.Destroyed"});
}

TEST_F(StateMachineTest, VariablesAreTheMachinesOwnCopies) {
  StateMachine* m = Make(kThreeStates);
  StateMachine* other = Make(kThreeStates);
  // A text variable may hold no value at all, which is different from an empty text.
  EXPECT_TRUE(m->SetString("Note", std::nullopt));
  EXPECT_EQ(m->GetString("Note"), std::nullopt);
  EXPECT_EQ(other->GetString("Note"), "x");
  EXPECT_EQ(m->GetTemplate()->GetString("Note"), "x");
  LogCapture log;
  // Note exists, but as a single text. Writing it as an array is refused and logged as if there
  // were no such variable.
  EXPECT_FALSE(m->SetStringArray("Note", std::vector<std::string>{"y"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[StateMachine] Test: no text array variable 'Note'"));
  // Each machine has its own actions, distinct from the template's.
  EXPECT_NE(m->ActionsOf(0)[0], other->ActionsOf(0)[0]);
  EXPECT_NE(m->ActionsOf(0)[0], m->GetTemplate()->States()[0].actions[0]);
}

TEST_F(StateMachineTest, ADisabledMachineNeitherStartsNorUpdatesUntilEnabled) {
  StateMachine* m = Make(kThreeStates);
  // Make returns an enabled machine that has not started yet, so it can still be held back before
  // its first frame.
  m->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "");
  m->SetEnabled(true);
  // Enabling doesn't enter the start state by itself; that waits for the next frame.
  EXPECT_EQ(m->ActiveStateName(), "");
  engine.Step(0.02f);
  EXPECT_EQ(m->ActiveStateName(), "A");
}

}  // namespace
}  // namespace engine::fsm
