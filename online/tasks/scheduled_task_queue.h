#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "online/tasks/i_task.h"

namespace online {

// The connection's tasks, the head first. Every operation takes the queue's lock; the worker and the main
// thread share it.
class ScheduledTaskQueue {
 public:
  static constexpr const char* Name = "ScheduledTaskQueue";

  // A HIGH task goes to the head, a NORMAL one to the tail. While the queue is locked the task is refused:
  // false, and the caller gives it an outcome.
  bool AddTask(std::shared_ptr<ITask> task, std::string_view packageType, TaskPriority priority);
  // The head, or null when the queue is empty or locked.
  std::shared_ptr<ITask> PeekNextTask();
  void RemoveTaskFromQueue(const std::shared_ptr<ITask>& task);
  // Declines and removes every task, also while locked.
  void ClearTasks();
  // Removes every task without declining it, for a caller that declines them elsewhere.
  std::vector<std::shared_ptr<ITask>> TakeTasks();
  void LockTaskQueue(bool isOn);
  bool IsOpen() const;
  std::size_t Count() const;
  bool Contains(const std::function<bool(const ITask&)>& match) const;

  // "[ScheduledTaskQueue] message UTC".
  static void Log(std::string_view message);

 private:
  mutable std::recursive_mutex mutex_;
  std::vector<std::shared_ptr<ITask>> _scheduledTasks;
  bool _isQueueOpen = true;
};

}  // namespace online
