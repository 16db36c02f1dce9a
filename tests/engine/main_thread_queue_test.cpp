/*
 * Each test drives its own queue by hand, posting lambdas and then draining, and reads the effects
 * they leave in locals.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine::testing {
namespace {

TEST(MainThreadQueueTest, ActionsPostedFromWorkersRunOnDrainInOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  // The join ends all posting, so one drain must return exactly 100 and `ran` is never shared
  // between running threads.
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.Drain(), 100u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST(MainThreadQueueTest, AThrowingActionIsLoggedAndPostsDuringADrainWait) {
  LogCapture log;
  MainThreadQueue queue;
  int later = 0;
  queue.Post([] { throw std::runtime_error("lost"); });
  // The inner action is posted mid-drain and left for the next one, hence 2 then 1.
  queue.Post([&] { queue.Post([&] { ++later; }); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(queue.PendingCount(), 1u);
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[MainThreadQueue] Exception in a posted action: lost"));
}

}  // namespace
}  // namespace engine::testing
