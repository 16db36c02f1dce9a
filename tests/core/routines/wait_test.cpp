/*
 * Checks the ready-made wait sequences, whose MoveNext returns true as long as the caller should
 * keep waiting. They are stepped directly, through a counting helper, or inside a routine. Timed
 * waits read a clock that is either passed in or taken from the global routine time source, which
 * the tests replace and must put back.
 */
#include "core/routines/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/routines/routine.h"
#include "manual_routine_time.h"

namespace core {
namespace {

// Counts the calls that answered "still waiting"; the final false is not counted. The limit stops
// a wait that would not end by itself.
int StepsUntilDone(IEnumerator& wait, int limit = 100) {
  int steps = 0;
  while (wait.MoveNext() && steps < limit) ++steps;
  return steps;
}

TEST(WaitTest, UntilAndWhileFollowTheirPredicates) {
  bool flag = false;
  auto until = Wait::Until([&] { return flag; });
  // The predicate is inverted, so both waits should change at the same moment.
  auto whileTrue = Wait::While([&] { return !flag; });
  EXPECT_TRUE(until->MoveNext());
  EXPECT_TRUE(whileTrue->MoveNext());
  flag = true;
  EXPECT_FALSE(until->MoveNext());
  EXPECT_FALSE(whileTrue->MoveNext());
  EXPECT_FALSE(Wait::Null()->MoveNext());
  EXPECT_FALSE(Wait::Null()->MoveNext());
  EXPECT_THROW(until->Reset(), NotSupportedError);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(until->Current()));
}

TEST(WaitTest, CountsWaitsForNSteps) {
  struct Case {
    int n, waits;
  } cases[] = {{3, 3}, {1, 1}, {0, 0}, {-4, 0}};
  // Zero and negative counts do not wait at all.
  for (const auto& c : cases) EXPECT_EQ(StepsUntilDone(*Wait::Counts(c.n)), c.waits) << c.n;
}

Enumerator WaitsCounts(int* after) {
  co_yield Wait::Counts(3);
  ++*after;
}

TEST(WaitTest, CountsKeepsARoutineWaitingForThreeCalls) {
  int after = 0;
  // Run is the first of the three waiting calls, the two below are the others, and the fourth
  // resumes the sequence.
  auto routine = Routine::Run(WaitsCounts(&after));
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(after, 1);
}

TEST(WaitTest, SecondsTakesItsEndAtCreation) {
  float now = 10;
  // The end is fixed here as 10 + 2 = 12. At 11.5 the wait goes on, and at exactly 12 it is over.
  auto wait = Wait::Seconds(2, [&] { return now; });
  now = 11.5f;
  EXPECT_TRUE(wait->MoveNext());
  now = 12;
  EXPECT_FALSE(wait->MoveNext());
}

TEST(WaitTest, SecondsAndScaledSecondsFollowTheInjectedClocks) {
  testing::ScopedRoutineTime time;
  time->unscaled = 100;
  time->scaled = 5;
  auto real = Wait::Seconds(1);
  auto scaled = Wait::ScaledSeconds(1);
  // Half a second of real time and a full second of game time have passed, so only the scaled wait
  // ends.
  time->unscaled = 100.5f;
  time->scaled = 6;
  EXPECT_TRUE(real->MoveNext());
  EXPECT_FALSE(scaled->MoveNext());
  time->unscaled = 101;
  EXPECT_FALSE(real->MoveNext());
}

TEST(WaitTest, TimedWaitsNeedATimeSource) {
  // The source is global, so it has to be restored below for later tests. Without one, a timed
  // wait fails when it is created, not when it is first stepped.
  auto previous = RoutineTime::SetSource(nullptr);
  EXPECT_THROW(Wait::Seconds(1), std::logic_error);
  EXPECT_THROW(Wait::ScaledSeconds(1), std::logic_error);
  RoutineTime::SetSource(previous);
}

TEST(WaitTest, AllAdvancesEverySequenceOnEachCheck) {
  auto shortWait = Wait::Counts(1);
  auto longWait = Wait::Counts(3);
  int longSteps = 0;
  // Wraps the long wait to count how often it is advanced.
  auto counted = Wait::While([&] {
    ++longSteps;
    return longWait->MoveNext();
  });
  auto all = Wait::All({shortWait, counted});
  // Stopping at the first unfinished sequence would skip the long wait on the first check and give
  // 4 waits instead of 3.
  EXPECT_EQ(StepsUntilDone(*all), 3);
  EXPECT_EQ(longSteps, 4) << "every sequence is advanced on every check";
}

}  // namespace
}  // namespace core
