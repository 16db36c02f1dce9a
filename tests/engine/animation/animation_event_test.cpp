// Clip events of animator states: when they fire within the steps, whom they reach, and how controller files
// carry them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "animation_test_support.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Takes the functions it was given and writes each call (with its arguments when there are any).
class EventTaker : public Behaviour, public IAnimationEventReceiver {
 public:
  // The list is held by reference and shared with the test, so it must outlive each call to this
  // component. The label tells several takers on one node apart.
  EventTaker(Lines& out, Lines functions, std::string label = "")
      : out_(out), functions_(std::move(functions)), label_(std::move(label)) {}

  // The return value says whether this component has the function. A false from each receiver of
  // the node is what leads to the "has no receiver" warning, so a name left out of the list
  // behaves like a missing method. Arguments are written when at least one differs from its
  // default, and std::to_string gives the float six decimals, as in "Known(left 0.500000 3)".
  bool OnAnimationEvent(const AnimationEvent& event) override {
    if (std::find(functions_.begin(), functions_.end(), event.functionName) == functions_.end()) return false;
    std::string line = label_ + event.functionName;
    if (!event.stringParameter.empty() || event.floatParameter != 0.f || event.intParameter != 0)
      line += "(" + event.stringParameter + " " + std::to_string(event.floatParameter) + " " +
              std::to_string(event.intParameter) + ")";
    out_.push_back(line);
    return true;
  }

 private:
  // Takers that share one list also record the order in which they were called.
  Lines& out_;
  Lines functions_;
  std::string label_;
};

// The three parameters keep their defaults, so an EventTaker writes the bare function name.
AnimationEvent At(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(function);
  return e;
}

// Takes the state by value and hands it back, so a state with events can be written inline inside
// a controller's state list.
AnimatorStateData WithEvents(AnimatorStateData state, std::vector<AnimationEvent> events) {
  state.events = std::move(events);
  return state;
}

// The node comes from the fixture's world, which is a base and therefore exists before these
// members are initialised. The log capture covers the whole test, including what is logged while a
// controller is built in the test body.
struct AnimationEventTest : LongFrameEngineFixture, ::testing::Test {
  LogCapture log;
  Node* node = world.CreateNode("Dancer");
  Lines fired;

  // The receiver is added before the animator and so is in place before the first step can fire an
  // event at time 0.
  Animator* Make(std::shared_ptr<const AnimatorController> controller, Lines functions) {
    node->AddComponent<EventTaker>(fired, std::move(functions));
    return node->AddComponent<Animator>(std::move(controller));
  }
  // What each step fired.
  std::vector<Lines> Steps(const std::vector<float>& steps) {
    std::vector<Lines> out;
    for (float dt : steps) {
      engine.Step(dt);
      // Taking the list and leaving an empty one behind keeps the steps apart: an event that fires
      // one step late shows up in the wrong entry instead of vanishing in a total.
      out.push_back(std::exchange(fired, {}));
    }
    return out;
  }
};

// The entries of steps and fired run in parallel: fired[i] is what steps[i] must produce, and an
// empty entry demands silence in that step.
struct TimingCase {
  const char* label;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  std::vector<float> steps;
  std::vector<Lines> fired;
};

TEST_F(AnimationEventTest, AnEventFiresInTheStepThatPassesItsTime) {
  // The taker has to know each name used in the table, because a name it refuses would raise a
  // missing receiver warning and break the count at the end of the test.
  const Lines all{"Start", "Half", "End", "Tick", "Tock", "A", "B", "Enter", "BMid", "ALate"};
  // A step covers the time after its start up to and including its end, and the start itself
  // counts only on entering. In the looping case, steps of 0.75 end at 0.75, 1.5 and 2.25: the
  // second passes the wrap at 1 and lands exactly on Half at 1.5, so the third finds just the
  // Start at 2.
  const TimingCase cases[] = {
      {"the step that reaches the time fires it, the next one does not",
       {WithEvents(StateData("A"), {At(0.5f, "Half")})}, {}, {0.25f, 0.25f, 0.25f}, {{}, {"Half"}, {}}},
      {"an event at 0 fires on entering",
       {WithEvents(StateData("A"), {At(0.f, "Start")})}, {}, {0.25f, 0.25f}, {{"Start"}, {}}},
      {"a clip that does not loop fires its end once",
       {WithEvents(StateData("A"), {At(1.f, "End")})}, {}, {0.5f, 0.5f, 0.5f, 0.5f}, {{}, {"End"}, {}, {}}},
      {"times are seconds of the clip",
       {WithEvents(StateData("A", 2.f), {At(1.5f, "Half")})}, {}, {1.f, 1.f}, {{}, {"Half"}}},
      {"a looping clip fires again after the wrap",
       {WithEvents(StateData("A", 1.f, true), {At(0.f, "Start"), At(0.5f, "Half")})}, {}, {0.75f, 0.75f, 0.75f},
       {{"Start", "Half"}, {"Start", "Half"}, {"Start"}}},
      {"one step over two loops fires every event of each, in order",
       {WithEvents(StateData("A", 0.5f, true), {At(0.4f, "Tock"), At(0.1f, "Tick")})}, {}, {1.f},
       {{"Tick", "Tock", "Tick", "Tock"}}},
      {"several in one step keep their time order",
       {WithEvents(StateData("A", 1.f), {At(0.75f, "B"), At(0.25f, "A"), At(0.5f, "Half")})}, {}, {1.f},
       {{"A", "Half", "B"}}},
      {"a negative speed plays the loop backwards",
       {[] {
         // Starting from 0, the first half second runs from the loop's end down to 0.5 and passes
         // B at 0.75. The second runs down to 0 and passes A at 0.25.
         AnimatorStateData back = WithEvents(StateData("A", 1.f, true), {At(0.25f, "A"), At(0.75f, "B")});
         back.speed = -1.f;
         return back;
       }()},
       {}, {0.5f, 0.5f}, {{"B"}, {"A"}}},
      // A leaves at 0.5 before its 0.75; B enters at 0 in the step that starts the transition.
      {"a transition fires the target's start at once and drops the rest of the source",
       {WithEvents(StateData("A"), {At(0.75f, "ALate")}), WithEvents(StateData("B"), {At(0.f, "Enter"), At(0.5f, "BMid")})},
       {ExitTransitionData("A", "B", 0.5f, 0.f)}, {0.25f, 0.25f, 0.25f, 0.25f, 0.5f},
       {{}, {"Enter"}, {}, {"BMid"}, {}}},
      {"both states of a blend fire theirs, the source first",
       {WithEvents(StateData("A"), {At(0.5f, "A")}), WithEvents(StateData("B"), {At(0.25f, "B")})},
       {ExitTransitionData("A", "B", 0.25f, 0.5f)}, {0.25f, 0.25f, 0.25f}, {{}, {"A", "B"}, {}}},
  };
  for (const TimingCase& c : cases) {
    Node* dancer = world.CreateNode(c.label);
    dancer->AddComponent<EventTaker>(fired, all);
    dancer->AddComponent<Animator>(OneLayerController(c.states, c.transitions));
    EXPECT_EQ(Steps(c.steps), c.fired) << c.label;
    // A dancer left alive would keep stepping and write its events into the next case's result,
    // since all the cases share one list.
    world.DestroyImmediate(*dancer);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimationEventTest, AJumpLeavesTheOldClipAndFiresTheNewOneFromWhereItStarts) {
  auto* animator = Make(OneLayerController({WithEvents(StateData("A"), {At(0.25f, "A1"), At(0.75f, "A2")}),
                                            WithEvents(StateData("B"), {At(0.f, "B0"), At(0.5f, "B5"), At(0.75f, "B7")})}),
                        {"A1", "A2", "B0", "B5", "B7"});
  EXPECT_EQ(Steps({0.5f}), std::vector<Lines>{{"A1"}});
  // The state is one second long, so the normalized start 0.5 is also 0.5 seconds, and the next
  // step covers 0.5 to 0.75 with both ends included.
  animator->Play("B", 0, 0.5f);
  // B's own start time is included; its 0 lies behind it, and A's 0.75 is never reached.
  EXPECT_EQ(Steps({0.25f, 0.25f}), (std::vector<Lines>{{"B5", "B7"}, {}}));
  // Playing the state again restarts it, and its 0 fires again.
  animator->Play("B", 0, 0.f);
  EXPECT_EQ(Steps({0.25f}), std::vector<Lines>{{"B0"}});
}

TEST_F(AnimationEventTest, EveryComponentOfTheNodeThatHasTheFunctionGetsItAndAMissOnlyWarnsOnce) {
  AnimationEvent withArguments = At(0.25f, "Known");
  withArguments.stringParameter = "left";
  withArguments.floatParameter = 0.5f;
  withArguments.intParameter = 3;
  // Known has a taker on this node and Unknown has none. The clip loops once per step of one
  // second, so both events come up in each of the three steps below.
  Make(OneLayerController({WithEvents(StateData("Loop", 1.f, true), {withArguments, At(0.5f, "Unknown")})}),
       {"Known"});
  // A disabled component still takes its events: they are messages to the node.
  auto* second = node->AddComponent<EventTaker>(fired, Lines{"Known"}, "second.");
  // The expected lines below put this component second, matching the order in which the two were
  // added.
  second->SetEnabled(false);
  // A receiver on another node is not asked.
  world.CreateNode("Elsewhere")->AddComponent<EventTaker>(fired, Lines{"Unknown"}, "elsewhere.");

  const auto steps = Steps({1.f, 1.f, 1.f});
  const Lines each{"Known(left 0.500000 3)", "second.Known(left 0.500000 3)"};
  EXPECT_EQ(steps, (std::vector<Lines>{each, each, each}));
  // Unknown was missed three times, yet one message is expected: the warning must not repeat with
  // each loop.
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            Lines{"[Animator] 'Dancer': AnimationEvent 'Unknown' has no receiver"});
}

TEST_F(AnimationEventTest, AReceiverThatThrowsIsLoggedAndTheOthersStillRun) {
  struct Thrower : Behaviour, IAnimationEventReceiver {
    bool OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("broken"); }
  };
  // Added ahead of the taker so that the exception comes first. The "Go" line then shows that
  // delivery went on to the next receiver.
  node->AddComponent<Thrower>();
  Make(OneLayerController({WithEvents(StateData("A"), {At(0.f, "Go")})}), {"Go"});
  EXPECT_EQ(Steps({0.1f}), std::vector<Lines>{{"Go"}});
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Exception in AnimationEvent 'Go': broken"));
  // The taker accepted the event, so the exception must not also be reported as a missing
  // receiver.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimationEventTest, AReceiverMayDestroyTheAnimatorOrReplaceItsController) {
  // Changes the animator from inside its own event delivery. SetController swaps the data the
  // running step is based on, and DestroyImmediate removes the very component that is making the
  // call, so delivery must not use the animator again after that.
  struct Replacer : Behaviour, IAnimationEventReceiver {
    Lines* out = nullptr;
    std::shared_ptr<const AnimatorController> next;
    bool OnAnimationEvent(const AnimationEvent& event) override {
      out->push_back(event.functionName);
      if (event.functionName == "Swap") GetComponent<Animator>()->SetController(next);
      if (event.functionName == "Quit") GetWorld().DestroyImmediate(*GetComponent<Animator>());
      return true;
    }
  };
  auto* replacer = node->AddComponent<Replacer>();
  // Both fields have to be set before the first step, because OnAnimationEvent uses them without a
  // check.
  replacer->out = &fired;
  // Both events share time 0 and are delivered in list order. Quit destroys the animator, so the
  // second one must be dropped.
  replacer->next = OneLayerController({WithEvents(StateData("Second"), {At(0.f, "Quit"), At(0.f, "NotAfterQuit")})});
  node->AddComponent<Animator>(OneLayerController({WithEvents(StateData("First"), {At(0.f, "Swap"), At(0.f, "Same")})}));
  // The rest of the step's events still come from the controller they were queued from.
  EXPECT_EQ(Steps({0.1f, 0.1f, 0.1f}), (std::vector<Lines>{{"Swap", "Same"}, {"Quit"}, {}}));
}

TEST_F(AnimationEventTest, ResetOnEnableStartsOverAfterADisableWhileTheDefaultKeepsTheState) {
  // Both settings go through the same sequence, and the branches at the end hold the differences.
  for (bool reset : {false, true}) {
    Node* dancer = world.CreateNode(reset ? "Resetting" : "Keeping");
    dancer->AddComponent<EventTaker>(fired, Lines{"Enter", "Flash"});
    // The transition has no duration, so the step that sees Go moves straight to Flash and fires
    // its event at 0, leaving Flash at time 0.
    auto* animator = dancer->AddComponent<Animator>(
        OneLayerController({WithEvents(StateData("Idle"), {At(0.f, "Enter")}), WithEvents(StateData("Flash"), {At(0.f, "Flash")})},
                           {TransitionData("Idle", "Flash", 0.f, {{"Go", AnimatorConditionMode::If, 0.f}})},
                           {ParameterData("Go", AnimatorParameterType::Trigger), ParameterData("Held", AnimatorParameterType::Bool)}));
    animator->SetResetOnEnable(reset);
    animator->SetBool("Held", true);
    EXPECT_EQ(Steps({0.1f}), std::vector<Lines>{{"Enter"}});
    animator->SetTrigger("Go");
    EXPECT_EQ(Steps({0.1f}), std::vector<Lines>{{"Flash"}});
    dancer->SetActive(false);
    // Set while the node is inactive, to see whether it survives a reset. In the keeping case it
    // cannot matter, because Flash has no transition out.
    animator->SetTrigger("Go");
    dancer->SetActive(true);
    const std::vector<Lines> after = Steps({0.1f});
    if (reset) {
      EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
      EXPECT_EQ(after, std::vector<Lines>{{"Enter"}});
      // Parameters are back at their defaults: the trigger set while away is gone.
      EXPECT_FALSE(animator->GetBool("Held"));
      // A surviving Go would take Idle to Flash in this step and write a line.
      EXPECT_EQ(Steps({0.1f}), std::vector<Lines>{{}});
    } else {
      EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Flash"));
      // A restarted Flash would also stand at 0.1 after this step. The empty event list below is
      // what rules a restart out, as its event at 0 would have fired again.
      EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
      EXPECT_EQ(after, std::vector<Lines>{{}});
      EXPECT_TRUE(animator->GetBool("Held"));
    }
    world.DestroyImmediate(*dancer);
  }
}

TEST_F(AnimationEventTest, ControllerFilesCarryEventsAndLeaveOutTheBadOnes) {
  const auto json = nlohmann::json::parse(R"({
    "layers": [{"name": "Base Layer", "states": [
      {"name": "A", "length": 2, "events": [
        {"time": 1.5, "function": "Late", "stringParameter": "s", "floatParameter": 2.5, "intParameter": 7},
        {"time": 0.5, "function": "Early"},
        {"time": 2.5, "function": "PastTheEnd"},
        {"time": -1, "function": "BeforeTheStart"},
        {"time": 1, "function": ""}]},
      {"name": "Plain"}]}]})");
  // The state is 2 seconds long, so 2.5 and -1 lie outside it, and the last event has an empty
  // name. These three are left out with an error each, and the rest of the file still loads.
  auto controller = AnimatorController::FromJson(json, "Dance");
  ASSERT_NE(controller, nullptr);
  const auto& states = controller->GetLayers()[0].states;
  ASSERT_EQ(states[0].events.size(), 2u);
  // Written second in the file but first here: the events are sorted by time when the controller
  // is built.
  EXPECT_EQ(states[0].events[0].functionName, "Early");
  const AnimationEvent& late = states[0].events[1];
  EXPECT_EQ(late.functionName, "Late");
  EXPECT_EQ(late.time, 1.5f);
  EXPECT_EQ(late.stringParameter, "s");
  EXPECT_EQ(late.floatParameter, 2.5f);
  EXPECT_EQ(late.intParameter, 7);
  EXPECT_TRUE(states[1].events.empty());
  // The errors come in the order of the file, which the indices below rely on. An empty function
  // name costs just that event, unlike a missing "function" key, which makes the whole file fail.
  const Lines errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"PastTheEnd\""), std::string::npos);
  EXPECT_NE(errors[1].find("\"BeforeTheStart\""), std::string::npos);
  EXPECT_NE(errors[2].find("names no function"), std::string::npos);
  // An event without its function name is a malformed file.
  EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(
                R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 0}]}]}]})"), "Broken"),
            nullptr);
}

}  // namespace
}  // namespace engine::testing
