/*
 * Runs routines inside a small engine with a hand-driven clock and checks when they are stepped.
 * The fixture builds the engine, a test adds the executor as a component on a node, and each
 * engine frame then advances the routines it holds. Time has two sources here: the clock object,
 * which moves only when advanced, and the frame deltas, which are scaled into game time. The
 * remaining tests cover how the executor is found globally and what a throwing routine does to the
 * frame.
 */
#include "core/routines/routine_executor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/routines/wait.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/world.h"

namespace core {
namespace {

// Counts before it yields, so a count of 5 needs five steps to reach 5 and a sixth to end. The
// counter is held by pointer and must outlive the routine.
Enumerator Counter(int* steps, int count) {
  for (int i = 0; i < count; ++i) {
    ++*steps;
    co_yield nullptr;
  }
}

class RoutineExecutorTest : public ::testing::Test {
 protected:
  RoutineExecutorTest() {
    auto clock = std::make_unique<engine::ManualClock>();
    // The raw pointer is taken before ownership moves into the engine, and it is valid only as
    // long as the engine lives.
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(std::move(clock));
  }

  // The world owns the node and its component; the returned pointer does not keep them alive.
  RoutineExecutor* AddExecutor() {
    engine::Node* node = engine_->GetWorld().CreateNode("RoutineExecutor");
    return node->AddComponent<RoutineExecutor>();
  }

  engine::ManualClock* clock_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(RoutineExecutorTest, StepsEveryStartedRoutineOncePerFrame) {
  RoutineExecutor* executor = AddExecutor();
  int steps = 0;
  auto routine = executor->StartRoutine(Counter(&steps, 5));
  EXPECT_EQ(steps, 1) << "the first step is taken when the routine starts";
  // One step at the start plus three frames gives 4.
  engine_->RunFrames(3, 1 / 30.f);
  EXPECT_EQ(steps, 4);
  // The first of these frames takes the fifth step, the next one ends the routine, and the last
  // finds nothing to do.
  engine_->RunFrames(3, 1 / 30.f);
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_TRUE(executor->Routines().IsEmpty()) << "finished routines are dropped";
}

TEST_F(RoutineExecutorTest, ARoutineStartedAsARoutineWaitsForTheFrame) {
  RoutineExecutor* executor = AddExecutor();
  int steps = 0;
  auto routine = std::make_shared<Routine>(Counter(&steps, 5));
  // Passing a ready-made Routine returns the same object and does not step it, unlike passing a
  // bare sequence.
  EXPECT_EQ(executor->StartRoutine(routine), routine);
  EXPECT_EQ(steps, 0);
  engine_->Step(1 / 30.f);
  EXPECT_EQ(steps, 1);
  executor->StopRoutine(routine);
  engine_->Step(1 / 30.f);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineExecutorTest, TheExecutorIsKeptAcrossSceneLoadsAndFoundByInstance) {
  RoutineExecutor* executor = AddExecutor();
  EXPECT_EQ(executor->GetNode().GetScene(), &engine_->GetWorld().GetKeptScene());
  EXPECT_EQ(&RoutineExecutor::Instance(), executor);
  int steps = 0;
  // The static form finds its executor through Instance(). The start and one frame make two steps.
  RoutineExecutor::StartNewRoutine(Counter(&steps, 3));
  engine_->Step(1 / 30.f);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineExecutorTest, InstanceThrowsWithoutAnExecutorAndFindsANewOne) {
  try {
    RoutineExecutor::Instance();
    // Reached only if nothing was thrown; the try block is needed to check the message too.
    FAIL();
  } catch (const MissingComponentError& e) {
    EXPECT_STREQ(e.what(), "Routine Executor is missing in scene!");
  }
  RoutineExecutor* first = AddExecutor();
  EXPECT_EQ(&RoutineExecutor::Instance(), first);
  // Instance() must look again after this instead of returning a pointer to the destroyed
  // component.
  engine_->GetWorld().DestroyImmediate(first->GetNode());
  EXPECT_THROW(RoutineExecutor::Instance(), MissingComponentError) << "a destroyed executor is not remembered";
  RoutineExecutor* second = AddExecutor();
  EXPECT_EQ(&RoutineExecutor::Instance(), second);
}

TEST_F(RoutineExecutorTest, TimedWaitsReadTheEnginesClocks) {
  RoutineExecutor* executor = AddExecutor();
  auto real = executor->StartRoutine(Wait::Seconds(1));
  auto scaled = executor->StartRoutine(Wait::ScaledSeconds(0.5f));
  engine_->SetTimeScale(0.5f);
  engine_->RunFrames(20, 0.05f);
  EXPECT_FALSE(real->IsFinished()) << "real time moves with the clock, not with the frame deltas";
  EXPECT_TRUE(scaled->IsFinished()) << "20 frames of 0.05 s at half speed are 0.5 s of game time";
  // Moving the clock alone ends nothing; the wait is checked again on the next frame.
  clock_->Advance(1.5);
  engine_->Step(0.05f);
  EXPECT_TRUE(real->IsFinished());
}

// The yield lets StartRoutine succeed, so the exception comes out during a frame.
Enumerator Throws() {
  co_yield nullptr;
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineExecutorTest, AFailingRoutineIsLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  RoutineExecutor* executor = AddExecutor();
  int steps = 0;
  // Started before the counter, so an exception that escaped the frame could keep the later
  // routine from being stepped.
  executor->StartRoutine(Throws());
  executor->StartRoutine(Counter(&steps, 10));
  engine_->Step(1 / 30.f);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "routine failed"));
  engine_->Step(1 / 30.f);
  EXPECT_GE(steps, 2);
}

}  // namespace
}  // namespace core
