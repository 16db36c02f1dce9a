#include "engine/worker_pool.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// The pool whose parts this thread is running, so that a part asking the same pool for a job runs it inline
// instead of waiting for itself.
thread_local const WorkerPool* runningPartsOf = nullptr;

struct SharedPool {
  std::mutex mutex;
  int requested = 0;
  std::unique_ptr<WorkerPool> pool;
};

SharedPool& TheSharedPool() {
  static SharedPool shared;
  return shared;
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  const int workers = std::max(0, threads - 1);
  workers_.reserve(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back(&WorkerPool::WorkerLoop, this);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::WorkerLoop() {
  runningPartsOf = this;
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    // A worker that wakes after its job ended finds none (or the next one) and waits again.
    Job* job = job_;
    if (!job) continue;
    ++busy_;
    lock.unlock();
    RunParts(*job);
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

void WorkerPool::RunParts(Job& job) {
  for (int i = job.next.fetch_add(1, std::memory_order_relaxed); i < job.count;
       i = job.next.fetch_add(1, std::memory_order_relaxed)) {
    try {
      (*job.part)(i);
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!job.error) job.error = std::current_exception();
    }
  }
}

void WorkerPool::ParallelFor(int count, const std::function<void(int)>& part) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1 || runningPartsOf == this) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  std::lock_guard submit(submit_);
  Job job;
  job.part = &part;
  job.count = count;
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    ++generation_;
  }
  wake_.notify_all();
  const WorkerPool* outer = runningPartsOf;
  runningPartsOf = this;
  RunParts(job);
  runningPartsOf = outer;
  {
    // Every part has been taken; wait for those still running elsewhere, then withdraw the job.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }
  if (job.error) std::rethrow_exception(job.error);
}

int WorkerPool::HardwareThreadCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

WorkerPool& WorkerPool::Shared() {
  SharedPool& shared = TheSharedPool();
  std::lock_guard lock(shared.mutex);
  const int threads = shared.requested > 0 ? shared.requested : HardwareThreadCount();
  if (!shared.pool || shared.pool->ThreadCount() != threads) {
    shared.pool.reset();
    shared.pool = std::make_unique<WorkerPool>(threads);
  }
  return *shared.pool;
}

void WorkerPool::SetSharedThreadCount(int threads) {
  SharedPool& shared = TheSharedPool();
  std::lock_guard lock(shared.mutex);
  shared.requested = std::max(0, threads);
}

int WorkerPool::SharedThreadCount() {
  SharedPool& shared = TheSharedPool();
  std::lock_guard lock(shared.mutex);
  return shared.requested;
}

}  // namespace engine
