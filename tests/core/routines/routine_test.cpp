/*
 * Drives single routines by hand and checks what each kind of yielded value does. A routine keeps
 * a stack of sequences: yielding a sequence pushes it, and when it ends the one below continues. A
 * null or an unfinished operation suspends until the next MoveNext, while other values let the
 * loop go on within the same call. Parallel children sit beside the stack, are advanced once per
 * pass of that loop, and keep the parent unfinished. Most counts below follow from the difference
 * between a pass and a call.
 */
#include "core/routines/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/routines/routine_execute.h"
#include "core/routines/wait.h"

namespace core {
namespace {

// Three steps yield and the fourth call runs off the end, so the routine reports its end one call
// after the last count.
Enumerator ThreeNulls(int* steps) {
  for (int i = 0; i < 3; ++i) {
    ++*steps;
    co_yield nullptr;
  }
}

TEST(RoutineTest, RunTakesTheFirstStepAndTheRoutineEndsWhenItsStackRunsEmpty) {
  int steps = 0;
  auto routine = Routine::Run(ThreeNulls(&steps));
  EXPECT_TRUE(routine->IsStarted());
  EXPECT_EQ(steps, 1);
  // Run already took step one, so these two calls take steps two and three.
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext()) << "a finished routine stays finished";
  EXPECT_EQ(steps, 3);
}

TEST(RoutineTest, ARoutineIsNotStartedBeforeItsFirstStep) {
  int steps = 0;
  Routine routine(ThreeNulls(&steps));
  EXPECT_FALSE(routine.IsStarted());
  EXPECT_EQ(steps, 0);
  // With nothing on the stack the first call ends the routine at once, yet it still counts as
  // started.
  Routine empty;
  EXPECT_FALSE(empty.MoveNext());
  EXPECT_TRUE(empty.IsStarted());
  EXPECT_TRUE(empty.IsFinished());
}

// The break ends this sequence at the yield, so the last line does not run. The 5 is kept as the
// routine's exit value.
Enumerator Inner(std::vector<std::string>* log) {
  log->push_back("inner");
  co_yield Break::With(5);
  log->push_back("never");
}

Enumerator Outer(std::vector<std::string>* log) {
  log->push_back("outer start");
  co_yield Inner(log);
  log->push_back("outer continues");
  co_yield nullptr;
  log->push_back("outer end");
}

TEST(RoutineTest, BreakEndsOnlyTheSequenceThatYieldedIt) {
  std::vector<std::string> log;
  auto routine = Routine::Run(Outer(&log));
  // These entries come from one call: neither pushing a sequence nor breaking out of it suspends.
  // The first null yield does.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner", "outer continues"}));
  // The value 5 is already known here, but it cannot be read before the whole routine has
  // finished.
  EXPECT_THROW(RoutineExecute::GetExitValue<int>(*routine), std::logic_error);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log.back(), "outer end");
  EXPECT_EQ(RoutineExecute::GetExitValue<int>(*routine), 5);
  try {
    RoutineExecute::GetExitValue<int>(Routine());
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Routine is not finished");
  }
}

Enumerator RoutineCounter(int* steps, int count) {
  for (int i = 0; i < count; ++i) {
    ++*steps;
    co_yield nullptr;
  }
}

// The child is handed out through the pointer so that the test can watch it after this sequence
// has ended.
Enumerator StartsAChild(std::shared_ptr<IRoutine>* child, int* childSteps) {
  *child = std::make_shared<Routine>(RoutineCounter(childSteps, 3));
  co_yield Parallel::Start(*child);
}

TEST(RoutineTest, AParallelChildKeepsItsParentRunningUntilItEnds) {
  std::shared_ptr<IRoutine> child;
  int childSteps = 0;
  auto routine = Routine::Run(StartsAChild(&child, &childSteps));
  EXPECT_FALSE(routine->IsFinished());
  // This sequence itself ends during the first call; only the child keeps the parent running.
  EXPECT_EQ(childSteps, 1) << "the child is advanced on the pass after it started";
  // Two calls take the child from 1 to 3, and a third lets it end, which also ends the parent.
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_EQ(childSteps, 3);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(child->IsFinished());
  EXPECT_TRUE(routine->IsFinished());
}

// The number and the string do not suspend, so the loop passes straight over them to the null.
Enumerator ManyPasses(std::shared_ptr<IRoutine> child) {
  co_yield Parallel::Start(child);
  co_yield 7;
  co_yield std::string("ignored");
  co_yield nullptr;
}

TEST(RoutineTest, ChildrenAdvanceOncePerPassOfTheParentsLoop) {
  int childSteps = 0;
  auto child = std::make_shared<Routine>(RoutineCounter(&childSteps, 10));
  Routine::Run(ManyPasses(child));
  // The passes that read 7, the string and the null step the child once each, all before Run
  // returns.
  EXPECT_EQ(childSteps, 3) << "three passes follow the start within the first call";
}

Enumerator StartsThenStops(std::shared_ptr<IRoutine> child) {
  co_yield Parallel::Start(child);
  co_yield nullptr;
  co_yield Parallel::Stop(child);
  co_yield nullptr;
}

TEST(RoutineTest, ParallelStopRemovesTheChild) {
  int childSteps = 0;
  auto child = std::make_shared<Routine>(RoutineCounter(&childSteps, 10));
  auto routine = Routine::Run(StartsThenStops(child));
  EXPECT_EQ(childSteps, 1);
  routine->MoveNext();
  // Children are stepped before the parent's next value is handled, so the stop comes too late for
  // this pass. The following pass, which reads the null, no longer finds the child.
  EXPECT_EQ(childSteps, 2) << "stepped on the pass that reads the stop, then removed";
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(childSteps, 2);
}

// An operation whose completion the test decides by setting the flag.
class FakeOperation : public IAsyncOperation {
 public:
  bool IsDone() const override { return done; }
  bool done = false;
};

Enumerator AwaitsOperation(std::shared_ptr<FakeOperation> operation, bool* after) {
  co_yield operation;
  *after = true;
}

TEST(RoutineTest, AnAsynchronousOperationIsWaitedFor) {
  auto operation = std::make_shared<FakeOperation>();
  bool after = false;
  auto routine = Routine::Run(AwaitsOperation(operation, &after));
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_FALSE(after);
  operation->done = true;
  // The call that finds the operation done also resumes the sequence, so no extra call is spent.
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_TRUE(after);
}

Enumerator NestedWaits(int* reached) {
  co_yield Wait::Counts(2);
  ++*reached;
  // A null sequence pointer suspends for one call, like a plain null, and must not be followed.
  co_yield std::shared_ptr<IEnumerator>();
  ++*reached;
}

TEST(RoutineTest, NestedSequencesRunFirstAndANullSequenceSuspends) {
  int reached = 0;
  auto routine = Routine::Run(NestedWaits(&reached));
  // Counts(2) holds back Run and the next call. The third call reaches 1 and stops at the null
  // pointer, and the fourth reaches 2 and ends.
  EXPECT_EQ(reached, 0);
  routine->MoveNext();
  EXPECT_EQ(reached, 0);
  routine->MoveNext();
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(reached, 2);
}

Enumerator FailsOnSecondStep() {
  co_yield nullptr;
  throw std::runtime_error("step failed");
}

TEST(RoutineTest, AFailureInsideAStepReachesTheCaller) {
  auto routine = Routine::Run(FailsOnSecondStep());
  EXPECT_THROW(routine->MoveNext(), std::runtime_error);
  // The exception leaves the sequence on the stack, so the routine is unfinished until one more
  // call removes it.
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext()) << "the failed sequence has ended and is popped";
}

TEST(RoutineTest, BreakResetCurrentAndText) {
  std::shared_ptr<IRoutine> child;
  int childSteps = 0;
  auto routine = Routine::Run(StartsAChild(&child, &childSteps));
  routine->Break();
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(routine->MoveNext());
  // The child had stepped once during Run and must not move after the break.
  EXPECT_EQ(childSteps, 1) << "the children are dropped";
  EXPECT_THROW(routine->Reset(), NotSupportedError);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(routine->Current()));
  int steps = 0;
  Routine waiting(RoutineCounter(&steps, 2));
  // The text is the routine's type name followed directly by that of the waiting sequence; with an
  // empty stack only the first part remains.
  EXPECT_EQ(waiting.ToString(), "core::Routinecore::Enumerator");
  EXPECT_EQ(Routine().ToString(), "core::Routine");
}

}  // namespace
}  // namespace core
