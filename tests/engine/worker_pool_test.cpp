/*
 * Checks that the pool runs each part of a job once, on several threads, and returns only when the
 * whole job is done. Parts write to counters that the test reads after ParallelFor returns, so a
 * lost, repeated or late part shows up as a wrong count. Errors, nested jobs, competing callers
 * and the resizable shared pool each have their own test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/worker_pool.h"

namespace engine::testing {
namespace {

TEST(WorkerPoolTest, EveryPartRunsExactlyOnceForAnyPoolSizeAndPartCount) {
  for (int threads : {1, 2, 4, 9}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.ThreadCount(), threads);
    for (int count : {0, 1, 3, 1000}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " parts");
      // Atomics start at zero since C++20. They cannot be moved, so the vector gets its full size
      // here.
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      // Twice on the same pool: the second job must not see the first one's parts.
      for (int round = 1; round <= 2; ++round) {
        pool.ParallelFor(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
        // The counters are not reset between rounds, so each must equal the round number.
        for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), round) << "part " << i;
      }
    }
  }
}

TEST(WorkerPoolTest, PartsRunAtOnceOnTheWorkersBesideTheCaller) {
  // Each part waits for all the others, so the job ends only when every thread of the pool holds a part at
  // the same time (a pool that ran them one by one would never return).
  for (int threads : {2, 4}) {
    WorkerPool pool(threads);
    std::latch all(threads);
    std::set<std::thread::id> ids;
    std::mutex idsMutex;
    pool.ParallelFor(threads, [&](int) {
      all.arrive_and_wait();
      // Parts run at the same time and std::set is not thread-safe, so inserts are locked.
      std::lock_guard lock(idsMutex);
      ids.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(threads));
    EXPECT_TRUE(ids.count(std::this_thread::get_id())) << "the caller takes parts too";
  }
}

TEST(WorkerPoolTest, APartsExceptionIsRethrownAfterEveryOtherPartHasRun) {
  WorkerPool pool(4);
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.ParallelFor(64,
                                [&](int i) {
                                  ran.fetch_add(1);
                                  if (i == 5) throw std::runtime_error("bad part");
                                }),
               std::runtime_error);
  // Part 5 counts itself before it throws, so all 64 are included.
  EXPECT_EQ(ran.load(), 64);
  // The pool is still whole.
  ran = 0;
  pool.ParallelFor(10, [&](int) { ran.fetch_add(1); });
  EXPECT_EQ(ran.load(), 10);
}

TEST(WorkerPoolTest, APartAskingItsOwnPoolRunsThatJobInline) {
  WorkerPool pool(3);
  std::vector<std::atomic<int>> cells(8 * 8);
  pool.ParallelFor(8, [&](int row) {
    // An inner job that waited for workers busy with the outer one could hang. Row and column give
    // each inner part its own cell: row 2, column 3 is cell 19.
    pool.ParallelFor(8, [&](int column) { cells[static_cast<std::size_t>(row * 8 + column)].fetch_add(1); });
  });
  for (const auto& cell : cells) EXPECT_EQ(cell.load(), 1);
}

TEST(WorkerPoolTest, JobsFromSeveralThreadsRunOneAfterAnother) {
  WorkerPool pool(3);
  std::vector<std::vector<int>> written(3, std::vector<int>(500, 0));
  std::vector<std::thread> callers;
  // The index c is captured by value because the loop changes it while the threads run. The
  // counters are plain ints: parts of one job touch different elements, and a caller's next job
  // starts after its last one has ended.
  for (int c = 0; c < 3; ++c)
    callers.emplace_back([&, c] {
      for (int round = 0; round < 20; ++round)
        pool.ParallelFor(500, [&](int i) { written[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] += 1; });
    });
  // Joining comes before the reads below, which take no lock.
  for (std::thread& caller : callers) caller.join();
  for (const auto& job : written)
    for (int value : job) EXPECT_EQ(value, 20);
}

TEST(WorkerPoolTest, TheSharedPoolFollowsItsSizeSettingAndTheScopeRestoresIt) {
  const int before = WorkerPool::SharedThreadCount();
  {
    ScopedWorkerThreads one(1);
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), 1);
    {
      ScopedWorkerThreads three(3);
      EXPECT_EQ(WorkerPool::Shared().ThreadCount(), 3);
    }
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), 1);
    // Zero asks for the hardware's thread count. This scope ends before the outer one, so the
    // sizes are restored in reverse order.
    ScopedWorkerThreads hardware(0);
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), WorkerPool::HardwareThreadCount());
  }
  EXPECT_EQ(WorkerPool::SharedThreadCount(), before);
  EXPECT_GE(WorkerPool::HardwareThreadCount(), 1);
}

}  // namespace
}  // namespace engine::testing
