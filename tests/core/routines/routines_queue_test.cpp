/*
 * Checks that queued routines run one after another, and that the helper functions for stepping a
 * routine cope with null and finished ones. The queue advances only its front routine, and when
 * that one ends it moves on to the next within the same call. A call therefore returns false only
 * when nothing is left to run. The last test steps a routine through a variable that the helper
 * clears at the end.
 */
#include "core/routines/routines_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routines/routine_execute.h"
#include "core/routines/wait.h"

namespace core {
namespace {

// Logs the name with the step index, such as "b1". The name is taken by value so that it lives as
// long as the suspended sequence.
Enumerator Named(std::vector<std::string>* log, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    log->push_back(name + std::to_string(i));
    co_yield nullptr;
  }
}

TEST(RoutinesQueueTest, TheNextRoutineStartsInTheCallInWhichTheFirstEnds) {
  std::vector<std::string> log;
  RoutinesQueue queue;
  auto second = std::make_shared<Routine>(Named(&log, "b", 2));
  // Enqueue returns the queue itself so that calls can be chained.
  EXPECT_EQ(&queue.Enqueue(Named(&log, "a", 1)), &queue);
  queue.Enqueue(second);
  EXPECT_TRUE(queue.MoveNext());
  EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
  // "a" yields once and ends on its second step, so this call also takes the first step of "b". No
  // call is lost between the two.
  EXPECT_TRUE(queue.MoveNext());
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  EXPECT_TRUE(second->IsStarted());
  EXPECT_TRUE(queue.MoveNext());
  EXPECT_FALSE(queue.MoveNext());
  EXPECT_TRUE(queue.IsFinished());
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1"}));
}

TEST(RoutinesQueueTest, ClearAndBreakEmptyTheQueue) {
  RoutinesQueue queue(std::vector<std::shared_ptr<IEnumerator>>{Wait::Counts(5), Wait::Counts(5)});
  EXPECT_FALSE(queue.IsStarted());
  EXPECT_TRUE(queue.MoveNext());
  // The first wait has steps left and the second has not begun; both are dropped.
  queue.Break();
  EXPECT_FALSE(queue.MoveNext());
  EXPECT_TRUE(queue.IsFinished());
  EXPECT_THROW(queue.Reset(), NotSupportedError);
  EXPECT_FALSE(queue.ExitValue().has_value());
}

TEST(RoutineExecuteTest, ExecuteAndItsClearingForm) {
  // A null routine counts as having nothing to do, so callers need no check of their own.
  EXPECT_FALSE(RoutineExecute::Execute(std::shared_ptr<IRoutine>()));
  std::shared_ptr<Routine> routine = std::make_shared<Routine>(std::shared_ptr<IEnumerator>(Wait::Counts(1)));
  EXPECT_FALSE(RoutineExecute::IsNullOrFinished(routine));
  // The first call uses up the single wait and keeps the variable; the next one ends the routine
  // and resets it.
  EXPECT_TRUE(RoutineExecute::Execute(&routine));
  ASSERT_NE(routine, nullptr);
  EXPECT_FALSE(RoutineExecute::Execute(&routine));
  EXPECT_EQ(routine, nullptr) << "the variable is cleared once the routine ends";
  // Calling again with the cleared variable is allowed.
  EXPECT_FALSE(RoutineExecute::Execute(&routine));
  EXPECT_TRUE(RoutineExecute::IsNullOrFinished(routine));
  auto finished = std::make_shared<Routine>();
  // An empty routine is not finished until it has been stepped once.
  finished->MoveNext();
  EXPECT_TRUE(RoutineExecute::IsNullOrFinished(finished));
  EXPECT_EQ(RoutineExecute::GetExitValue<std::string>(*finished), "") << "an empty exit value gives the default";
}

}  // namespace
}  // namespace core
