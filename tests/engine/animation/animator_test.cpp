/*
 * Drives animators through whole engine frames and checks state, time and callbacks after each
 * step. Most tests build a small controller, set parameters or call Play, step the engine by a
 * chosen time and then read the state info or take the journal. State queries reflect a Play at
 * once, whereas behaviour callbacks wait for the animation phase of the next step. Taking the
 * journal empties it, so each check covers just what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_module.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "animation_test_support.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Writes its Update and LateUpdate, to place animation callbacks within the frame.
class PhaseProbe : public Behaviour {
 public:
  explicit PhaseProbe(Journal& journal) : journal_(journal) {}

 protected:
  // Animation callbacks are expected between this entry and the one from LateUpdate in the same
  // frame.
  void Update() override { journal_.Add("Frame.Update"); }
  void LateUpdate() override { journal_.Add("Frame.LateUpdate"); }

 private:
  Journal& journal_;
};

struct AnimatorTest : LongFrameEngineFixture, ::testing::Test {
  Node* node = world.CreateNode("Hero");

  // Accepts a null controller too, which the last test uses.
  Animator* Make(std::shared_ptr<const AnimatorController> controller) {
    return node->AddComponent<Animator>(std::move(controller));
  }
  static std::int32_t Hash(const char* text) { return StringToHash(text); }
  static AnimatorCondition If(const char* parameter) { return {parameter, AnimatorConditionMode::If, 0.f}; }
};

TEST_F(AnimatorTest, NormalizedTimeKeepsGrowingPastOneWhetherTheStateLoopsOrNot) {
  auto* once = Make(OneLayerController({StateData("Once", 2.f, false, "Tagged")}));
  auto* loop = world.CreateNode("Looper")->AddComponent<Animator>(OneLayerController({StateData("Loop", 1.f, true)}));
  // Three seconds give 3 / 2 = 1.5 for the two-second state and 3 / 1 = 3 for the loop. The
  // fraction is the place within the clip and the whole part counts the passes, so neither value
  // may be clamped or wrapped.
  engine.RunFrames(3, 1.f);

  const AnimatorStateInfo info = once->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
  EXPECT_EQ(info.fullPathHash, Hash("Base Layer.Once"));
  EXPECT_EQ(info.shortNameHash, Hash("Once"));
  EXPECT_EQ(info.tagHash, Hash("Tagged"));
  EXPECT_EQ(info.length, 2.f);
  EXPECT_FALSE(info.loop);
  EXPECT_TRUE(info.IsName("Once"));
  EXPECT_TRUE(info.IsName("Base Layer.Once"));
  EXPECT_TRUE(info.IsTag("Tagged"));
  EXPECT_FLOAT_EQ(loop->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.f);
  EXPECT_TRUE(loop->GetCurrentAnimatorStateInfo(0).loop);
  // Outside a transition, and for a bad layer, the answers are empty.
  EXPECT_EQ(once->GetNextAnimatorStateInfo(0), AnimatorStateInfo{});
  // A layer that does not exist gives a default info instead of failing.
  EXPECT_EQ(once->GetCurrentAnimatorStateInfo(3), AnimatorStateInfo{});
  EXPECT_FALSE(once->IsInTransition(0));
}

TEST_F(AnimatorTest, TimeScalesWithAnimatorSpeedStateSpeedAndMultiplier) {
  AnimatorStateData walk = StateData("Walk", 4.f, true);
  walk.speed = 0.5f;
  walk.speedParameter = "Pace";
  AnimatorParameter pace = ParameterData("Pace", AnimatorParameterType::Float);
  // The multiplier is read from the parameter. As the test never sets Pace, its default of 3
  // applies.
  pace.defaultFloat = 3.f;
  auto* animator = Make(OneLayerController({walk}, {}, {pace}));
  animator->SetSpeed(2.f);
  engine.Step(1.f);
  // 1 s x 2 x 0.5 x 3 / 4 s.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  // The info reports the state's own speed and the multiplier separately, and the animator's speed
  // of 2 appears in neither.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 3.f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
}

TEST_F(AnimatorTest, DuringATransitionCurrentIsTheSourceAndNextTheTarget) {
  AnimatorStateData a = StateData("A", 1.f, true);
  AnimatorStateData b = StateData("B", 1.f, true);
  a.behaviours.push_back(JournalFactory(journal, "A"));
  b.behaviours.push_back(JournalFactory(journal, "B"));
  auto* animator = Make(OneLayerController({a, b}, {TransitionData("A", "B", 0.5f, {If("Run")})},
                                           {ParameterData("Run", AnimatorParameterType::Bool)}));
  // Four steps of 0.25 follow. A is entered in the first, the transition starts in the second, and
  // its duration of 0.5 is used up by the third and fourth.
  engine.Step(0.25f);
  EXPECT_EQ(journal.Take(), Lines{"A.OnStateEnter"});

  animator->SetBool("Run", true);
  engine.Step(0.25f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("A"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Hash("B"));
  // The step that starts the transition leaves the target at 0, and B begins to advance one step
  // later.
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.f);
  EXPECT_EQ(journal.Take(), Lines{"B.OnStateEnter"});

  engine.Step(0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_TRUE(journal.Take().empty());

  engine.Step(0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("B"));
  // B keeps the 0.5 it gained during the blend. Becoming the current state must not reset its
  // time.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // The source is left when the blend ends, not when it starts, so both states count as entered in
  // between.
  EXPECT_EQ(journal.Take(), Lines{"A.OnStateExit"});
}

// One run of a state A that can leave for B through its exit time alone. The expected step index
// tells a transition that fires too early from one that fires too late.
struct ExitTimeCase {
  const char* label;
  bool loop;
  float exitTime;
  // Where A starts.
  float start;
  std::vector<float> steps;
  // The index of the step after which the layer is in B; -1 for never.
  int firesAfter;
  friend void PrintTo(const ExitTimeCase& c, std::ostream* os) { *os << c.label; }
};

// AnimatorTest already derives from ::testing::Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class AnimatorExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitTimeCase> {};

TEST_P(AnimatorExitTimeTest, FiresWhenTheExitPointIsReached) {
  const auto& c = GetParam();
  auto* animator = Make(OneLayerController({StateData("A", 1.f, c.loop), StateData("B", 1.f, true)},
                                           {ExitTransitionData("A", "B", c.exitTime, 0.f)}));
  // Sets the starting point before the first step, so the time of the steps adds to it.
  animator->Play("A", 0, c.start);
  int fired = -1;
  // Stops at the first step that ends in B, so fired keeps the earliest index or stays at -1.
  for (std::size_t i = 0; i < c.steps.size() && fired < 0; ++i) {
    engine.Step(c.steps[i]);
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("B")) fired = static_cast<int>(i);
  }
  EXPECT_EQ(fired, c.firesAfter) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorExitTimeTest,
    ::testing::Values(ExitTimeCase{"once, reached", false, 0.9f, 0.f, {0.5f, 0.5f}, 1},
                      ExitTimeCase{"once, not reached", false, 0.9f, 0.f, {0.3f, 0.3f}, -1},
                      ExitTimeCase{"once, past one", false, 1.5f, 0.f, {1.f, 0.25f, 0.5f}, 2},
                      ExitTimeCase{"loop, point of the first loop", true, 0.5f, 0.f, {0.25f, 0.5f}, 1},
                      ExitTimeCase{"loop, point of a later loop", true, 0.5f, 0.6f, {0.6f, 0.4f}, 1},
                      ExitTimeCase{"loop, zero waits for the first wrap", true, 0.f, 0.f, {0.5f, 0.4f, 0.2f}, 2},
                      ExitTimeCase{"loop, exit time past one", true, 2.f, 0.f, {1.f, 0.5f, 0.5f}, 2}));

TEST_F(AnimatorTest, TriggersAreConsumedAndAnyStateSkipsTheCurrentStateUnlessAllowed) {
  // The empty source makes this an any-state transition, which therefore could also lead from Hit
  // to Hit.
  AnimatorTransitionData toHit = TransitionData("", "Hit", 0.f, {If("Hurt")});
  auto* animator = Make(OneLayerController({StateData("Idle", 1.f, true), StateData("Hit", 1.f, true)}, {toHit},
                                           {ParameterData("Hurt", AnimatorParameterType::Trigger)}));
  animator->SetTrigger("Hurt");
  engine.Step(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  // GetBool also reads triggers: true while one is waiting, false once a transition has used it
  // up.
  EXPECT_FALSE(animator->GetBool("Hurt"));

  // Already in Hit: the any-state transition is skipped and the trigger waits.
  animator->SetTrigger("Hurt");
  engine.Step(0.5f);
  // Hit was entered at time 0 and has advanced by the full 0.5. Taking the transition again would
  // have restarted it.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_TRUE(animator->GetBool("Hurt"));
  animator->ResetTrigger("Hurt");
  EXPECT_FALSE(animator->GetBool("Hurt"));
}

TEST_F(AnimatorTest, PlayJumpsWithoutATransitionAndRunsBehavioursInTheNextAnimationPhase) {
  AnimatorStateData a = StateData("A", 1.f, true);
  AnimatorStateData b = StateData("B", 2.f, false);
  a.behaviours.push_back(JournalFactory(journal, "A"));
  b.behaviours.push_back(JournalFactory(journal, "B"));
  auto* animator = Make(OneLayerController({a, b}, {TransitionData("A", "B", 1.f, {If("Go")})},
                                           {ParameterData("Go", AnimatorParameterType::Bool)}));
  // Its entries frame the animation callbacks, which shows that they run after Update and before
  // LateUpdate.
  auto* frames = node->AddComponent<PhaseProbe>(journal);
  engine.Step(0.5f);
  EXPECT_EQ(journal.Take(), (Lines{"Frame.Update", "A.OnStateEnter", "Frame.LateUpdate"}));

  // Into a transition, then a jump drops it.
  animator->SetBool("Go", true);
  engine.Step(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->SetBool("Go", false);
  // Throws away the entries of the blend's first step, among them B's first enter, so that the
  // next checks see just the effects of Play.
  journal.Take();
  animator->Play("B", 0, 0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.B"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  // Play has already changed the state, but its callbacks are queued until the next step.
  EXPECT_TRUE(journal.Take().empty());
  engine.Step(1.f);
  // Both states of the dropped blend were entered, so both are left, the target first. B is then
  // entered anew, although it is the same state.
  EXPECT_EQ(journal.Take(), (Lines{"Frame.Update", "B.OnStateExit", "A.OnStateExit", "B.OnStateEnter",
                                   "Frame.LateUpdate"}));
  // Started at 0.25, and one second of a two-second clip adds 0.5.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

  // Keep-time play of the current state changes nothing; an explicit time restarts it.
  frames->SetEnabled(false);
  // Without a time argument, playing the current state keeps its time and queues no callbacks. The
  // step of 0 runs the animation phase without moving time, so a queued call would show up.
  animator->Play(Hash("B"));
  engine.Step(0.f);
  EXPECT_TRUE(journal.Take().empty());
  // Layer -1 means that the layer is searched for, and the time of 0 forces a restart even though
  // B is already current.
  animator->Play(Hash("Base Layer.B"), -1, 0.f);
  engine.Step(0.f);
  EXPECT_EQ(journal.Take(), (Lines{"B.OnStateExit", "B.OnStateEnter"}));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateOrLayerIsReportedAndChangesNothing) {
  auto* animator = Make(OneLayerController({StateData("A")}));
  engine.Step(0.5f);
  LogCapture log;
  animator->Play("Missing");
  // The state exists, but layer 4 does not, so this is refused as well.
  animator->Play("A", 4, 0.f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'Hero'"));
  // Still at 0.5: the second call asked for time 0 and must not have been applied halfway.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndTime) {
  auto* animator = Make(OneLayerController({StateData("A", 1.f, true)}));
  engine.Step(0.25f);
  animator->SetEnabled(false);
  // Four frames add up to one second, a full loop that would show in the time if the animator
  // still ran.
  engine.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  animator->SetEnabled(true);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  node->SetActive(false);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // An animator on an inactive node is taken off the list of members held by the module, rather
  // than being skipped on each step.
  EXPECT_EQ(engine.FindModule<AnimatedMembers<Animator>>()->members.Size(), 0u);
}

TEST_F(AnimatorTest, LayersRunIndependently) {
  // Built by hand because OneLayerController makes a single layer.
  AnimatorControllerData data;
  AnimatorLayerData base;
  base.name = "Base Layer";
  base.states = {StateData("Idle", 1.f, true)};
  AnimatorLayerData face;
  face.name = "Face";
  // Names the second state, so the layer must not simply start in the first one.
  face.defaultState = "Smile";
  face.states = {StateData("Blink", 1.f), StateData("Smile", 0.5f)};
  data.layers = {base, face};
  auto* animator = Make(std::make_shared<const AnimatorController>(data));
  engine.Step(0.25f);
  EXPECT_EQ(animator->GetLayerCount(), 2);
  EXPECT_EQ(animator->GetLayerName(1), "Face");
  EXPECT_EQ(animator->GetLayerIndex("Face"), 1);
  // An unknown name gives -1, and an index out of range gives an empty name.
  EXPECT_EQ(animator->GetLayerIndex("Body"), -1);
  EXPECT_EQ(animator->GetLayerName(2), "");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, Hash("Face.Smile"));
  // The step of 0.25 is half of Smile's length of 0.5, while the one-second Idle gets to 0.25 in
  // the same step.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
  EXPECT_TRUE(animator->HasState(1, Hash("Blink")));
  EXPECT_FALSE(animator->HasState(0, Hash("Blink")));

  // Without a layer, Play takes the first layer that has the state.
  animator->Play("Blink");
  // The base layer has no Blink, so the search goes on to layer 1 and the base layer stays in
  // Idle.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Blink"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ParametersOfTheWrongKindOrMissingAreReportedOncePerAnimator) {
  auto* animator = Make(OneLayerController({StateData("A")}, {},
                                           {ParameterData("Random", AnimatorParameterType::Float),
                                            ParameterData("Count", AnimatorParameterType::Int),
                                            ParameterData("Flag", AnimatorParameterType::Bool)}));
  LogCapture log;
  // Valid use comes first and must log nothing, whether a parameter is addressed by name or by
  // hash.
  animator->SetFloat("Random", 0.5f);
  animator->SetInteger("Count", 4);
  animator->SetBool("Flag", true);
  EXPECT_EQ(animator->GetFloat(Hash("Random")), 0.5f);
  EXPECT_EQ(animator->GetInteger("Count"), 4);
  EXPECT_TRUE(animator->GetBool("Flag"));
  EXPECT_EQ(log.Lines().size(), 0u);

  // Three failed writes and the read below share one warning, as they concern the same missing
  // parameter. The two wrong uses of Flag share the other, which makes two in all.
  for (int i = 0; i < 3; ++i) animator->SetFloat("Missing", 1.f);
  EXPECT_EQ(animator->GetFloat("Missing"), 0.f);
  animator->SetFloat("Flag", 1.f);
  animator->SetTrigger("Flag");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "\"Flag\" is of another type"));
  EXPECT_TRUE(animator->HasParameter(Hash("Count")));
  EXPECT_FALSE(animator->HasParameter(Hash("Missing")));
}

class ThrowingBehaviour : public AnimatorStateBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("broken"); }
};

// Restarts its own state from within the enter callback. If Play ran the callbacks directly, enter
// would call Play and Play would call enter without end, so they have to be queued.
class ReplayingBehaviour : public AnimatorStateBehaviour {
 public:
  explicit ReplayingBehaviour(Journal& journal) : journal_(journal) {}
  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
    journal_.Add("enter");
    animator.Play("A", 0, 0.f);
  }

 private:
  Journal& journal_;
};

TEST_F(AnimatorTest, BehaviourFaultsAreLoggedAndCallsTheyCauseWaitForTheNextStep) {
  AnimatorStateData a = StateData("A", 1.f, true);
  // The throwing behaviour comes first, so the "enter" line of the second shows that the rest
  // still run after an exception.
  a.behaviours.push_back([] { return std::make_unique<ThrowingBehaviour>(); });
  a.behaviours.push_back([this] { return std::make_unique<ReplayingBehaviour>(journal); });
  Make(OneLayerController({a}));
  LogCapture log;
  engine.Step(0.1f);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Exception in OnStateEnter: broken"));
  // Each step runs the enter that the previous step's replay queued, once.
  EXPECT_EQ(journal.Take(), Lines{"enter"});
  // The first step's replay queued one enter, which runs here and queues the next.
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), Lines{"enter"});
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerHasNoLayersAndIgnoresCalls) {
  // A null controller is a valid setup: stepping works and queries return empty answers.
  auto* animator = Make(nullptr);
  LogCapture log;
  animator->Play("A");
  animator->SetBool("Run", true);
  engine.Step(0.1f);
  EXPECT_EQ(animator->GetLayerCount(), 0);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->IsInTransition(0));
  // One warning is for Play and one for the parameter Run. The later GetBool on Run adds none, and
  // neither does the step.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine::testing
