/*
 * Keeps the waiting tasks in a vector whose front is the next to run, under one recursive mutex.
 * Peeking leaves a task in place, so it stays queued while it runs until RemoveTaskFromQueue takes
 * it out. Locking the queue refuses new tasks and hides the waiting ones from PeekNextTask, but
 * keeps them.
 */
#include "online/tasks/scheduled_task_queue.h"

#include <algorithm>

#include "core/date_time.h"
#include "engine/log.h"

namespace online {

const char* ToString(TaskPriority priority) { return priority == TaskPriority::HIGH ? "HIGH" : "NORMAL"; }

void ScheduledTaskQueue::Log(std::string_view message) {
  engine::Log::Info(std::string("[") + Name + "] " + std::string(message) + " " +
                    core::DeviceClock::UtcNow().ToIsoString());
}

bool ScheduledTaskQueue::AddTask(std::shared_ptr<ITask> task, std::string_view packageType, TaskPriority priority) {
  std::lock_guard lock(mutex_);
  if (!_isQueueOpen) {
    Log("Adding task " + std::string(packageType) + " failed because task queue is locked.");
    return false;
  }
  if (priority == TaskPriority::HIGH) {
    // The newest HIGH task comes first: adding A and then B, both HIGH, gives B, A. It also goes
    // ahead of a task that is already running.
    _scheduledTasks.insert(_scheduledTasks.begin(), std::move(task));
  } else {
    _scheduledTasks.push_back(std::move(task));
  }
  Log("Adding task " + std::string(packageType) + " with priority " + ToString(priority) + ". Task count is " +
      std::to_string(_scheduledTasks.size()) + ".");
  return true;
}

std::shared_ptr<ITask> ScheduledTaskQueue::PeekNextTask() {
  std::lock_guard lock(mutex_);
  if (!_isQueueOpen || _scheduledTasks.empty()) return nullptr;
  return _scheduledTasks.front();
}

void ScheduledTaskQueue::RemoveTaskFromQueue(const std::shared_ptr<ITask>& task) {
  Log("Removing task...");
  std::lock_guard lock(mutex_);
  // Matches by pointer, and a task that has already left the queue, for example through
  // ClearTasks, is no error.
  std::erase(_scheduledTasks, task);
  Log("Removing task... Task count is " + std::to_string(_scheduledTasks.size()));
}

void ScheduledTaskQueue::ClearTasks() {
  std::lock_guard lock(mutex_);
  Log("Clearing scheduled tasks...");
  // The recursive mutex lets Decline call the queue on this thread without a deadlock. Emptiness
  // is tested afresh each round, so a task added by a decline is declined as well.
  while (!_scheduledTasks.empty()) {
    // Taken off first: a decline may reach back into the queue.
    std::shared_ptr<ITask> head = _scheduledTasks.front();
    _scheduledTasks.erase(_scheduledTasks.begin());
    head->Decline();
  }
}

std::vector<std::shared_ptr<ITask>> ScheduledTaskQueue::TakeTasks() {
  std::lock_guard lock(mutex_);
  return std::exchange(_scheduledTasks, {});
}

void ScheduledTaskQueue::LockTaskQueue(bool isOn) {
  Log(std::string("Locking task queue: ") + (isOn ? "True" : "False") + ".");
  std::lock_guard lock(mutex_);
  // Only the flag changes: a task that was peeked earlier runs on.
  _isQueueOpen = !isOn;
}

bool ScheduledTaskQueue::IsOpen() const {
  std::lock_guard lock(mutex_);
  return _isQueueOpen;
}

std::size_t ScheduledTaskQueue::Count() const {
  std::lock_guard lock(mutex_);
  return _scheduledTasks.size();
}

bool ScheduledTaskQueue::Contains(const std::function<bool(const ITask&)>& match) const {
  std::lock_guard lock(mutex_);
  // match runs under the lock and must not add or remove tasks: the recursive mutex would let it,
  // and the iteration would break.
  return std::any_of(_scheduledTasks.begin(), _scheduledTasks.end(), [&](const auto& t) { return match(*t); });
}

}  // namespace online
