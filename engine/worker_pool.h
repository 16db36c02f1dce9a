#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of threads that run the parts of one data-parallel job beside the thread that asks for it, for
// the per-frame CPU work that outgrows one core (the lighting blends). Idle workers wait on a condition
// variable; a job returns only once every part has run and no worker still holds it, so what the parts wrote
// is visible to the caller and nothing of the job outlives the call.
class WorkerPool {
 public:
  // `threads` counts the calling thread: 1 (or less) starts no worker and runs every part on the caller.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int ThreadCount() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs part(i) once for every i in [0, count), each part on whichever thread takes it first, so a part must
  // write only what its index owns; results are the same for any thread count when each part's result
  // depends on its index alone. The first exception a part throws is rethrown here after the join (the other
  // parts still run). Jobs from several threads run one after another; a part that asks for a job of its
  // own pool runs it inline.
  void ParallelFor(int count, const std::function<void(int)>& part);

  // The process's pool, made on first use with SharedThreadCount() threads.
  static WorkerPool& Shared();
  // 0 sizes the shared pool from the hardware (the default); 1 runs every job on its caller. The pool is
  // remade at the next Shared() when its size changes, so call this only while no job runs.
  static void SetSharedThreadCount(int threads);
  // The size asked for (0: from the hardware).
  static int SharedThreadCount();
  // std::thread::hardware_concurrency(), at least 1.
  static int HardwareThreadCount();

 private:
  struct Job {
    const std::function<void(int)>* part = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    std::exception_ptr error;
  };

  void WorkerLoop();
  void RunParts(Job& job);

  std::mutex submit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Job* job_ = nullptr;
  std::uint64_t generation_ = 0;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Sizes the shared pool while it lives and restores the previous size after (tests compare one thread with
// many on the same work).
class ScopedWorkerThreads {
 public:
  explicit ScopedWorkerThreads(int threads) : previous_(WorkerPool::SharedThreadCount()) {
    WorkerPool::SetSharedThreadCount(threads);
  }
  ~ScopedWorkerThreads() { WorkerPool::SetSharedThreadCount(previous_); }
  ScopedWorkerThreads(const ScopedWorkerThreads&) = delete;
  ScopedWorkerThreads& operator=(const ScopedWorkerThreads&) = delete;

 private:
  int previous_;
};

}  // namespace engine
