/*
 * Collects actions posted from any thread and runs them in posting order on the thread that calls
 * Drain. Post fills pending_ under the mutex; Drain swaps it with running_ and runs that batch
 * unlocked, so an action may post, and what it posts waits for the next Drain.
 */
#include "engine/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return 0;
    // Both buffers keep their capacity, so a steady stream of posts does not allocate.
    running_.swap(pending_);
  }
  const std::size_t count = running_.size();
  for (auto& action : running_) {
    // Caught per action, so one that throws does not stop the rest; it still counts in the result.
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("[MainThreadQueue] Exception in a posted action: ") + e.what());
    } catch (...) {
      Log::Error("[MainThreadQueue] Unknown exception in a posted action");
    }
  }
  running_.clear();
  return count;
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
