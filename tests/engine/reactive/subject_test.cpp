/*
 * Exercises a multi-subscriber source through its whole life: ordered delivery, disposal in the
 * middle of a delivery, the end, and subscribing after the end. The callbacks append to a local
 * log or string, which is then compared. A completed or failed source stays so, and a late
 * subscriber is told of that end at once.
 */
#include "engine/reactive/subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(SubjectTest, DeliversInOrderUntilDisposedOrEnded) {
  Subject<int> subject;
  Lines log;
  // Declared ahead of the first subscription, whose callback captures it by reference and disposes
  // it on the value 2.
  Subscription second;
  Subscription first = subject.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    if (v == 2) second.Dispose();
  });
  second = subject.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); }, nullptr,
                             [&] { log.push_back("second done"); });
  subject.OnNext(1);
  // The first subscriber is called first and disposes the second, so the second misses this same
  // value.
  subject.OnNext(2);
  EXPECT_EQ(log, (Lines{"first 1", "second 1", "first 2"})) << "disposed during the delivery: nothing more";
  EXPECT_TRUE(subject.HasObservers());

  log.clear();
  Subscription third = subject.Subscribe([&](int v) { log.push_back("third " + std::to_string(v)); }, nullptr,
                                         [&] { log.push_back("third done"); });
  // With the first and second gone, only the third hears the completion, and the value 3 sent
  // afterwards reaches nobody.
  first.Dispose();
  subject.OnCompleted();
  subject.OnNext(3);
  EXPECT_EQ(log, Lines{"third done"});
  EXPECT_TRUE(subject.IsStopped());
  EXPECT_FALSE(subject.HasObservers());

  log.clear();
  subject.Subscribe([&](int) { log.push_back("late value"); }, nullptr, [&] { log.push_back("late done"); });
  EXPECT_EQ(log, Lines{"late done"}) << "a late subscriber gets the end at once";
}

TEST(SubjectTest, AnErrorEndsItAndReachesLateSubscribers) {
  Subject<std::string> subject;
  std::string seen;
  subject.Subscribe([](const std::string&) {}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      seen = x.what();
    }
  });
  subject.OnError(std::make_exception_ptr(std::runtime_error("lost")));
  subject.OnCompleted();
  EXPECT_EQ(seen, "lost");

  LogCapture log;
  // This subscriber has no error handler, so the stored error goes to the log instead, which is
  // why the capture starts just before.
  subject.Subscribe([](const std::string&) {});
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Observable] Unhandled error in an observable without an error handler: lost"));
}

}  // namespace
}  // namespace engine::testing
