#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions that other threads hand to the main thread. Post from any thread; the frame loop drains the queue
// once per frame, in posting order. An action posted while a drain runs waits for the next frame.
class MainThreadQueue {
 public:
  void Post(std::function<void()> action);
  // Main thread: runs what was queued before the call. An action that throws is logged and the rest still run.
  // Returns how many actions ran.
  std::size_t Drain();
  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
