/*
 * Drives an AnimatorStateHandler frame by frame and compares the order of its callbacks with an
 * expected list. The handler isn't a component: each frame the engine must step first, and then
 * Update compares the animator's states with those of the previous update and fires leave, enter,
 * transition and timed handlers. Callbacks write lines to the fixture's journal, and Take returns
 * those lines and empties it, so each check covers only what happened since the last one. The
 * remaining tests cover flags, speed curves, registration and failures.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/animation_test_support.h"
#include "engine/world.h"
#include "toolkit/animation/animator_state_handler.h"

namespace toolkit {
namespace {

using engine::testing::ExitTransitionData;
using engine::testing::OneLayerController;
using engine::testing::ParameterData;
using engine::testing::StateData;
using engine::testing::TransitionData;
using Lines = std::vector<std::string>;

// Each test builds its own animator on this node through Make and then a handler that refers to
// it.
struct AnimatorStateHandlerTest : engine::testing::LongFrameEngineFixture, ::testing::Test {
  engine::Node* node = world.CreateNode("Hero");

  // Wraps the given states in a controller with one layer named "Base Layer", which is why handler
  // paths start with that name. The first state given is the one that plays first.
  engine::Animator* Make(std::vector<engine::AnimatorStateData> states,
                         std::vector<engine::AnimatorTransitionData> transitions = {},
                         std::vector<engine::AnimatorParameter> parameters = {}) {
    return node->AddComponent<engine::Animator>(
        OneLayerController(std::move(states), std::move(transitions), std::move(parameters)));
  }
  // One frame as the handler's owner sees it: the animation advances, then the owner's next update runs.
  void Frame(AnimatorStateHandler& handler, float dt) {
    engine.Step(dt);
    handler.Update();
  }
  // Returns an action that adds one line to the journal. The line is captured by value because the
  // action outlives this call.
  AnimatorState::Action Note(std::string line) {
    return [this, line] { journal.Add(line); };
  }
  // Registers both enter and leave for a state. This also makes the state known to the handler,
  // which decides whether it is noticed as the target of a transition.
  void Watch(AnimatorStateHandler& handler, const std::string& state) {
    handler.AddEnterHandler("Base Layer." + state, Note(state + ".enter"));
    handler.AddLeaveHandler("Base Layer." + state, Note(state + ".leave"));
  }
  // The condition holds while the bool parameter is true; the threshold of 0 plays no part in it.
  static engine::AnimatorCondition If(const char* parameter) {
    return {parameter, engine::AnimatorConditionMode::If, 0.f};
  }
};

TEST_F(AnimatorStateHandlerTest, ATimedHandlerFiresOncePerPassOfItsPoint) {
  auto* animator = Make({StateData("Wave", 1.f, false)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  handler.AddHandler("Base Layer.Wave", Note("half"), 0.5f);
  // The normalized time goes 0.3, 0.6, 0.9, 1.2. Only the second frame passes 0.5, and a state
  // that doesn't loop never comes back to it.
  Frame(handler, 0.3f);
  EXPECT_TRUE(journal.Take().empty());
  Frame(handler, 0.3f);
  EXPECT_EQ(journal.Take(), Lines{"half"});
  Frame(handler, 0.3f);
  Frame(handler, 0.3f);
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AnimatorStateHandlerTest, ALoopingStateFiresTheTailAndHeadOfAFrameThatSpansLoops) {
  auto* animator = Make({StateData("Run", 1.f, true)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  // Each label is the first four characters of the number, so 0.95 is journaled as "0.95".
  for (float point : {0.1f, 0.5f, 0.95f})
    handler.AddHandler("Base Layer.Run", Note(std::to_string(point).substr(0, 4)), point);
  Frame(handler, 0.9f);
  EXPECT_EQ(journal.Take(), (Lines{"0.10", "0.50"}));
  // The time goes from 0.9 to 3.2. The rest of the old loop gives 0.95 and the start of the last
  // one, up to 0.2, gives 0.10. The full loops between are skipped, so 0.5 doesn't fire.
  Frame(handler, 2.3f);
  EXPECT_EQ(journal.Take(), (Lines{"0.95", "0.10"}));
}

TEST_F(AnimatorStateHandlerTest, ATransitionEntersTheTargetAtItsStartAndLeavesTheSourceAfterItsEnd) {
  auto* animator = Make({StateData("A", 1.f, true), StateData("B", 1.f, true)},
                        {TransitionData("A", "B", 0.5f, {If("Go")})},
                        {ParameterData("Go", engine::AnimatorParameterType::Bool)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  Watch(handler, "A");
  // B must be registered for its enter to fire at the start of the transition; an unregistered
  // target is noticed only once it is current.
  Watch(handler, "B");
  handler.OnTransitionBegin += [this](engine::Animator& a, int layer) {
    journal.Add("transition " + a.GetNode().GetName() + " " + std::to_string(layer));
  };

  // The first update finds A as a new state, so it raises the enter and the transition event
  // although no transition is running.
  Frame(handler, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"A.enter", "transition Hero 0"}));
  animator->SetBool("Go", true);
  Frame(handler, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"B.enter", "transition Hero 0"}));
  // The blend lasts 0.5 s and only 0.3 s of it has passed. B was entered already and A is still
  // active, so nothing fires.
  Frame(handler, 0.3f);
  EXPECT_TRUE(journal.Take().empty());
  // The transition ends in this frame's animation phase; the handler sees it at its next update.
  engine.Step(0.3f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(journal.Take().empty());
  handler.Update();
  EXPECT_EQ(journal.Take(), Lines{"A.leave"});
}

TEST_F(AnimatorStateHandlerTest, LeavesComeBeforeEntersAndTaggedHandlersBeforeTheStatesOwn) {
  // B and C share the tag Fight, and the transition from A to B has no duration, so leaving A and
  // entering B fall into the same update.
  auto* animator = Make({StateData("A", 1.f, true, "Calm"), StateData("B", 1.f, true, "Fight"),
                         StateData("C", 1.f, true, "Fight")},
                        {TransitionData("A", "B", 0.f, {If("Go")}), ExitTransitionData("B", "C", 0.5f, 0.f)},
                        {ParameterData("Go", engine::AnimatorParameterType::Bool)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  Watch(handler, "A");
  Watch(handler, "B");
  handler.AddTaggedEnterHandler("Fight", Note("fight.enter"));
  handler.AddTaggedLeaveHandler("Calm", Note("calm.leave"));
  handler.AddTaggedLeaveHandler("Fight", Note("fight.leave"));
  handler.OnTransitionBegin += [this](engine::Animator&, int) { journal.Add("transition"); };
  // The first frame enters A; taking the journal drops those lines, so the next check sees only
  // the change to B.
  Frame(handler, 0.1f);
  journal.Take();

  animator->SetBool("Go", true);
  Frame(handler, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"calm.leave", "A.leave", "fight.enter", "B.enter", "transition"}));
  // C is not registered: it is met while playing, and its tag still reaches the tagged handlers.
  Frame(handler, 0.5f);
  // Going from B to C keeps the tag but not the state, so the tag's leave and enter handlers both
  // run.
  EXPECT_EQ(journal.Take(), (Lines{"fight.leave", "B.leave", "fight.enter", "transition"}));
}

TEST_F(AnimatorStateHandlerTest, AnUnregisteredNextStateIsIgnoredUntilItBecomesCurrent) {
  auto* animator = Make({StateData("A", 1.f, true), StateData("B", 1.f, true)},
                        {TransitionData("A", "B", 0.5f, {If("Go")})},
                        {ParameterData("Go", engine::AnimatorParameterType::Bool)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  // Only A is watched. B stays unknown to the handler, unlike in the transition test above.
  Watch(handler, "A");
  handler.OnTransitionBegin += [this](engine::Animator&, int) { journal.Add("transition"); };
  Frame(handler, 0.1f);
  journal.Take();
  animator->SetBool("Go", true);
  Frame(handler, 0.1f);
  EXPECT_TRUE(journal.Take().empty());
  // The blend ends in this frame and B becomes current. A is left now, and the transition event
  // that was held back during the blend is raised.
  Frame(handler, 0.5f);
  EXPECT_EQ(journal.Take(), (Lines{"A.leave", "transition"}));
}

TEST_F(AnimatorStateHandlerTest, AStateThatStaysActiveIsNotReenteredWhenTheAnimatorRestartsIt) {
  auto* animator = Make({StateData("A", 1.f, true)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  Watch(handler, "A");
  handler.AddHandler("Base Layer.A", Note("point"), 0.2f);
  Frame(handler, 0.5f);
  EXPECT_EQ(journal.Take(), (Lines{"A.enter", "point"}));
  // A was active at the last update and still is at the next, so the handler sees neither a leave
  // nor an enter, even though the animator started it anew.
  animator->Play("A", 0, 0.f);
  Frame(handler, 0.3f);
  // 0.5 -> 0.3 went back, so no point fires either.
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AnimatorStateHandlerTest, ALeftStatePlaysItsPointsAgainFromTheStartOnItsNextEntry) {
  auto* animator = Make({StateData("A", 1.f, false), StateData("B", 1.f, false)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  handler.AddHandler("Base Layer.A", Note("A.0.1"), 0.1f);
  Frame(handler, 0.5f);
  // Playing B makes the next update leave A, and leaving sets A's stored time back to 0.
  animator->Play("B", 0, 0.f);
  Frame(handler, 0.1f);
  animator->Play("A", 0, 0.25f);
  // A resumes at 0.25, but its window runs from the stored 0 to 0.25, so the point at 0.1 fires
  // although the animation never played it. The zero step adds no time of its own.
  Frame(handler, 0.f);
  EXPECT_EQ(journal.Take(), (Lines{"A.0.1", "A.0.1"}));
}

TEST_F(AnimatorStateHandlerTest, FlagsAreWrittenThroughButReadFromTheHandlersOwnTable) {
  auto* animator = Make({StateData("Drive")}, {},
                        {ParameterData("Run", engine::AnimatorParameterType::Bool),
                         ParameterData("Stop", engine::AnimatorParameterType::Bool)});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  // Assigning through the index operator stores the flag in the handler's table and sets the
  // animator's parameter as well.
  handler["Run"] = true;
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_TRUE(handler["Run"]);
  // A value set directly on the animator doesn't reach the handler's table, so the handler still
  // reads false. Code that shares a flag must set it through the handler.
  animator->SetBool("Stop", true);
  EXPECT_FALSE(handler["Stop"]);
  const AnimatorStateHandler& constHandler = handler;
  EXPECT_FALSE(constHandler["Stop"]);
  handler["Run"] = false;
  EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(AnimatorStateHandlerTest, SpeedCurvesSetTheAnimatorSpeedAndAStateWithoutOneStopsIt) {
  auto* animator = Make({StateData("A", 1.f, true), StateData("B", 1.f, true)});
  std::vector<SpeedCurveParameters> curves{{"Base Layer.A", engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f)}};
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator), curves);
  // The curve runs from 1 to 3 over the state's normalized time, so half way through the speed is
  // 2.
  Frame(handler, 0.5f);
  EXPECT_FLOAT_EQ(animator->GetSpeed(), 2.f);
  animator->Play("B", 0, 0.f);
  // No engine step is needed here: the update already finds B current after Play. B has no curve,
  // so its speed is 0.
  handler.Update();
  EXPECT_EQ(animator->GetSpeed(), 0.f);

  // The list now names the same state twice, the second time with a curve that has no keys. The
  // constructor rejects such a list instead of choosing an entry.
  curves.push_back({"Base Layer.A", engine::AnimationCurve()});
  EXPECT_THROW(AnimatorStateHandler(engine::Ref<engine::Animator>::FromThis(animator), curves),
               std::invalid_argument);
}

TEST_F(AnimatorStateHandlerTest, RegistrationsByPath) {
  auto* animator = Make({StateData("A")});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  // One action is kept and passed to every call, because removal and lookup find a handler by
  // comparing it with the registered one.
  const AnimatorState::Action action = Note("x");
  handler.AddEnterHandler("Base Layer.A", action);
  // HasHandler looks at timed and every-tick handlers only, so an enter handler doesn't count. A
  // path that was never registered gives false.
  EXPECT_FALSE(handler.HasHandler("Base Layer.A", action));
  EXPECT_FALSE(handler.HasHandler("Base Layer.Z", action));
  handler.AddHandlerEveryTick("Base Layer.A", action);
  EXPECT_TRUE(handler.HasHandler("Base Layer.A", action));
  handler.RemoveHandler("Base Layer.A", action);
  EXPECT_FALSE(handler.HasHandler("Base Layer.A", action));
  handler.RemoveEnterHandler("Base Layer.A", action);
  // This action was never added as a leave handler. On a known state such a removal does nothing,
  // whereas the removals below throw because the path itself is unknown.
  handler.RemoveLeaveHandler("Base Layer.A", action);
  Frame(handler, 0.1f);
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_THROW(handler.RemoveHandler("Base Layer.Z", action), std::out_of_range);
  EXPECT_THROW(handler.RemoveEnterHandler("Base Layer.Z", action), std::out_of_range);
  EXPECT_THROW(handler.RemoveLeaveHandler("Base Layer.Z", action), std::out_of_range);
}

TEST_F(AnimatorStateHandlerTest, AMissingOrDestroyedAnimatorMakesUpdateANoOp) {
  AnimatorStateHandler none(nullptr);
  // Flags work without an animator: the value is kept in the handler's table and there is nothing
  // to pass it on to.
  none["Run"] = true;
  EXPECT_NO_THROW(none.Update());
  EXPECT_TRUE(none["Run"]);

  auto* animator = Make({StateData("A")});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  Watch(handler, "A");
  // The animator goes away before the first update, so not even the enter handler of A may run.
  engine::Destroy(animator);
  handler.Update();
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AnimatorStateHandlerTest, AHandlersExceptionEndsTheUpdate) {
  auto* animator = Make({StateData("A")});
  AnimatorStateHandler handler(engine::Ref<engine::Animator>::FromThis(animator));
  // Enter handlers run before the every-tick ones. The exception leaves Update at once, so the
  // tick handler isn't reached and the journal stays empty.
  handler.AddEnterHandler("Base Layer.A", +[] { throw std::runtime_error("handler failed"); });
  handler.AddHandlerEveryTick("Base Layer.A", Note("tick"));
  // The step is made apart from Update, so that only the handler's own call can satisfy the
  // expected throw.
  engine.Step(0.1f);
  EXPECT_THROW(handler.Update(), std::runtime_error);
  EXPECT_TRUE(journal.Take().empty());
}

TEST(AnimatorStateHandlerStaticTest, GetDecimalFractionOnlyStripsValuesAboveOne) {
  // Above 1 the whole part is removed, so 2.25 gives 0.25. Exactly 1 stays 1 rather than becoming
  // 0, and negative values pass through unchanged.
  EXPECT_FLOAT_EQ(AnimatorStateHandler::GetDecimalFraction(2.25f), 0.25f);
  EXPECT_EQ(AnimatorStateHandler::GetDecimalFraction(1.f), 1.f);
  EXPECT_EQ(AnimatorStateHandler::GetDecimalFraction(0.5f), 0.5f);
  EXPECT_EQ(AnimatorStateHandler::GetDecimalFraction(-1.5f), -1.5f);
}

}  // namespace
}  // namespace toolkit
