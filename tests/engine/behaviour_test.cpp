#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct InvokeAfterTest : EngineFixture, ::testing::Test {
  Recorder* owner = world.CreateNode("Node")->AddComponent<Recorder>(journal, "R", false);
  InvokeAfterTest() { journal.Take(); }
  void Schedule(const std::string& name, float seconds) {
    owner->InvokeAfter([this, name] { journal.Add(name + "@" + std::to_string(engine.GetTime().frameCount)); },
                       seconds);
  }
};

TEST_F(InvokeAfterTest, SeveralPendingCallsRunInDueOrderInGameTime) {
  Schedule("late", 0.1f);
  Schedule("early", 0.05f);
  Schedule("tie", 0.05f);
  EXPECT_EQ(owner->PendingInvokeCount(), 3);
  engine.SetTimeScale(0.5f);
  engine.RunFrames(10, 0.02f);  // 0.01 s of game time per frame
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "early@5", "tie@5", "late@10"}));
  EXPECT_EQ(owner->PendingInvokeCount(), 0);
}

TEST_F(InvokeAfterTest, RunsWhileDisabledAndIsCancelledByDestroy) {
  Schedule("disabled", 0.01f);
  owner->SetEnabled(false);
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnDisable", "disabled@1"}));

  Schedule("never", 0.01f);
  Schedule("never either", 0.5f);
  Destroy(owner);
  engine.RunFrames(60, 0.01f);
  EXPECT_EQ(journal.Take(), Lines{"R.OnDestroy"});
}

TEST_F(InvokeAfterTest, CancelInvokesAlsoDropsCallsDueInTheSamePass) {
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
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "chained@2"}));
}

}  // namespace
}  // namespace engine::testing
