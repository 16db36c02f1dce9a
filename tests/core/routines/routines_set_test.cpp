/*
 * Checks a collection that advances its routines side by side, one step per pass, and drops those
 * that end. A pass works on the routines present when it begins: additions made by a running
 * routine wait for the next pass, and removals do not spare a routine in the current one. Two
 * tests change the set from inside a predicate to show this.
 */
#include "core/routines/routines_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/routines/wait.h"

namespace core {
namespace {

// Needs n steps to count to n and one more to end.
Enumerator RoutineSteps(int* count, int n) {
  for (int i = 0; i < n; ++i) {
    ++*count;
    co_yield nullptr;
  }
}

TEST(RoutinesSetTest, AdvancesEveryRoutineAndDropsTheFinished) {
  int a = 0, b = 0;
  RoutinesSet set;
  auto first = set.Add(RoutineSteps(&a, 1));
  set.Add(std::make_shared<Routine>(RoutineSteps(&b, 3)));
  EXPECT_FALSE(first->IsStarted()) << "adding does not step";
  // Pass one steps both routines. Pass two ends the first and brings b to 2, pass three brings b
  // to 3, and pass four ends it: 1 + 3 = 4 steps counted.
  EXPECT_TRUE(set.MoveNext());
  EXPECT_TRUE(set.MoveNext());
  int remaining = 0;
  for ([[maybe_unused]] const auto& routine : set) ++remaining;
  EXPECT_EQ(remaining, 1);
  EXPECT_TRUE(set.MoveNext());
  EXPECT_FALSE(set.MoveNext());
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.IsFinished());
  EXPECT_EQ(a + b, 4);
}

TEST(RoutinesSetTest, ARoutineAddedDuringAPassWaitsForTheNextPass) {
  RoutinesSet set;
  int late = 0;
  // The predicate runs while the set is being advanced, so Add must not disturb the pass. It
  // returns false, so the adder ends after one check.
  auto adder = Wait::While([&] {
    if (set.IsEmpty() || late == 0) set.Add(RoutineSteps(&late, 5));
    return false;
  });
  set.Add(adder);
  set.MoveNext();
  EXPECT_EQ(late, 0);
  set.MoveNext();
  EXPECT_EQ(late, 1);
}

TEST(RoutinesSetTest, ARoutineRemovedDuringAPassIsStillSteppedInIt) {
  RoutinesSet set;
  int victimSteps = 0;
  auto victim = std::make_shared<Routine>(RoutineSteps(&victimSteps, 5));
  // Returning true keeps this routine alive, so the second pass removes the victim again; removing
  // an absent routine must be harmless.
  set.Add(Wait::While([&] {
    set.Remove(victim);
    return true;
  }));
  set.Add(victim);
  set.MoveNext();
  EXPECT_EQ(victimSteps, 1);
  set.MoveNext();
  EXPECT_EQ(victimSteps, 1);
}

TEST(RoutinesSetTest, ConstructorsBreakAndReset) {
  int a = 0;
  RoutinesSet fromSequences(std::vector<std::shared_ptr<IEnumerator>>{Wait::Counts(1), Wait::Counts(2)});
  RoutinesSet fromRoutines(std::vector<std::shared_ptr<IRoutine>>{std::make_shared<Routine>(RoutineSteps(&a, 1))});
  EXPECT_FALSE(fromSequences.IsEmpty());
  EXPECT_FALSE(fromSequences.IsStarted());
  EXPECT_TRUE(fromRoutines.MoveNext());
  EXPECT_TRUE(fromRoutines.IsStarted());
  // Breaking a set is not supported and throws, unlike the queue and the single routine.
  EXPECT_THROW(fromSequences.Break(), NotImplementedError);
  EXPECT_THROW(fromSequences.Reset(), NotSupportedError);
  EXPECT_FALSE(fromSequences.ExitValue().has_value());
}

}  // namespace
}  // namespace core
