/*
 * Drives the delayed and repeating calls of a single recorder component and checks the frames in
 * which they run. A test schedules calls on `owner`, steps the engine by hand with chosen deltas,
 * then compares the journal. The entries made by scheduled calls carry the frame number, so a line
 * such as "early@5" proves both order and timing. Taking the journal also empties it, so each
 * comparison covers only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include "engine/log.h"

#include "recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The fixture base comes first, so `world` and `journal` exist when the `owner` initializer uses
// them. The constructor then drops whatever creating the component wrote, and each test starts
// from an empty journal.
struct InvokeAfterTest : LongFrameEngineFixture, ::testing::Test {
  Recorder* owner = world.CreateNode("Node")->AddComponent<Recorder>(journal, "R", false);
  InvokeAfterTest() { journal.Take(); }
  void Schedule(const std::string& name, float seconds) {
    // `name` is captured by value because the call runs frames after Schedule has returned. The
    // frame count is read when the call runs, not when it is scheduled.
    owner->InvokeAfter([this, name] { journal.Add(name + "@" + std::to_string(engine.GetTime().frameCount)); },
                       seconds);
  }
};

TEST_F(InvokeAfterTest, SeveralPendingCallsRunInDueOrderInGameTime) {
  Schedule("late", 0.1f);
  Schedule("early", 0.05f);
  Schedule("tie", 0.05f);
  EXPECT_EQ(owner->PendingInvokeCount(), 3);
  // The scale is changed after scheduling and still counts, as delays are measured in game time:
  // 0.05 s is reached in frame 5 and 0.1 s in frame 10. The two calls with equal delays keep the
  // order in which they were scheduled.
  engine.SetTimeScale(0.5f);
  engine.RunFrames(10, 0.02f);  // 0.01 s of game time per frame
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "early@5", "tie@5", "late@10"}));
  EXPECT_EQ(owner->PendingInvokeCount(), 0);
}

TEST_F(InvokeAfterTest, RunsWhileDisabledAndIsCancelledByDestroy) {
  Schedule("disabled", 0.01f);
  owner->SetEnabled(false);
  engine.Step(0.01f);
  // There is no R.OnStart line, since the component was disabled before its first frame, yet its
  // pending call still ran.
  EXPECT_EQ(journal.Take(), (Lines{"R.OnDisable", "disabled@1"}));

  Schedule("never", 0.01f);
  Schedule("never either", 0.5f);
  Destroy(owner);
  // Sixty frames cover 0.6 s, past both delays, so a surviving call would have shown up in the
  // journal.
  engine.RunFrames(60, 0.01f);
  EXPECT_EQ(journal.Take(), Lines{"R.OnDestroy"});
}

TEST_F(InvokeAfterTest, CancelInvokesAlsoDropsCallsDueInTheSamePass) {
  // This call is scheduled first, so it runs before "dropped" although both are due in frame 1.
  // Cancelling must therefore reach calls already due, not just those still waiting.
  owner->InvokeAfter([this] { owner->CancelInvokes(); }, 0.f);
  Schedule("dropped", 0.f);
  Schedule("later", 1.f);
  engine.RunFrames(200, 0.01f);
  EXPECT_EQ(journal.Take(), Lines{"R.OnStart"});
  EXPECT_EQ(owner->PendingInvokeCount(), 0);
}

TEST_F(InvokeAfterTest, ACallScheduledByACallRunsInALaterFrame) {
  owner->InvokeAfter([this] { Schedule("chained", 0.f); }, 0.f);
  engine.Step(0.01f);
  engine.Step(0.01f);
  // A zero delay does not run within the pass that scheduled it: the outer call runs in frame 1
  // and the chained one in frame 2. A call that keeps rescheduling itself thus cannot hold up a
  // frame.
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "chained@2"}));
}


TEST_F(InvokeAfterTest, NamedCallsCanBeCancelledByName) {
  auto call = [this](const std::string& name) {
    return [this, name] { journal.Add(name + "@" + std::to_string(engine.GetTime().frameCount)); };
  };
  owner->InvokeAfter(call("switch 1"), 0.02f, "Switch");
  owner->InvokeAfter(call("switch 2"), 0.04f, "Switch");
  owner->InvokeAfter(call("move"), 0.02f, "MoveOut");
  EXPECT_TRUE(owner->IsInvoking("Switch"));
  EXPECT_EQ(owner->PendingInvokeCount(), 3);
  owner->CancelInvokes("MoveOut");
  EXPECT_FALSE(owner->IsInvoking("MoveOut"));
  EXPECT_EQ(owner->PendingInvokeCount(), 2);
  engine.RunFrames(4, 0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "switch 1@2", "switch 2@4"})) << "several pending under one name";
  EXPECT_FALSE(owner->IsInvoking("Switch"));

  // Cancelling one name from a call due in the same pass drops the others due with it, and nothing else.
  owner->InvokeAfter([this] { owner->CancelInvokes("Switch"); }, 0.f, "Stop");
  owner->InvokeAfter(call("dropped"), 0.f, "Switch");
  owner->InvokeAfter(call("kept"), 0.f);
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), Lines{"kept@5"});
  EXPECT_EQ(owner->PendingInvokeCount(), 0);
}

TEST_F(InvokeAfterTest, RepeatingCallsKeepTheirPeriodUntilCancelled) {
  int vibrations = 0;
  std::vector<int> frames;
  owner->InvokeRepeating(
      [&] {
        ++vibrations;
        frames.push_back(engine.GetTime().frameCount);
      },
      1.f, 0.5f, "Vibrate");
  // Time advances 0.1 s per frame, so the first delay of 1 s ends in frame 10 and the 0.5 s period
  // gives frames 15 and 20. A repeating call stays a single pending entry however often it has
  // run.
  engine.RunFrames(20, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{10, 15, 20}));
  EXPECT_TRUE(owner->IsInvoking("Vibrate"));
  EXPECT_EQ(owner->PendingInvokeCount(), 1);

  // A long frame runs it once and keeps the phase: the next calls stay on the half seconds.
  engine.Step(1.3f);  // 3.3 s
  engine.RunFrames(2, 0.1f);  // 3.5 s
  EXPECT_EQ(frames, (std::vector<int>{10, 15, 20, 21, 23}));

  owner->CancelInvokes("Vibrate");
  engine.RunFrames(20, 0.1f);
  EXPECT_EQ(vibrations, 5);
  EXPECT_EQ(owner->PendingInvokeCount(), 0);

  // Cancelled from its own call; dropped with its behaviour.
  owner->InvokeRepeating([&] { owner->CancelInvokes(); ++vibrations; }, 0.f, 0.1f);
  // The callable cancels itself and then still increments the counter, so it has to stay alive
  // until it returns. Five frames raise the count by one only, from 5 to 6.
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(vibrations, 6);
  EXPECT_FALSE(owner->IsInvoking(""));
  owner->InvokeRepeating([&] { ++vibrations; }, 0.f, 0.1f, "Vibrate");
  engine.Step(0.1f);
  Destroy(owner);
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(vibrations, 7);
}

TEST_F(InvokeAfterTest, ARepeatingCallNeedsAPeriod) {
  LogCapture log;
  owner->InvokeRepeating([] {}, 0.f, 0.f, "Never");
  owner->InvokeRepeating([] {}, 0.f, -1.f);
  // A refused period queues nothing, and each of the two bad values logs its own error.
  EXPECT_EQ(owner->PendingInvokeCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Behaviour] InvokeRepeating needs a period > 0"));
}

}  // namespace
}  // namespace engine::testing
