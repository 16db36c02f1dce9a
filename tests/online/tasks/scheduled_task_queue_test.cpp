/*
 * Checks the order and the lock of the task queue with tasks that do no work. A task added as HIGH
 * is the next one peeked, ahead of waiting NORMAL tasks, and peeking leaves it in the queue until
 * it is removed. While locked the queue hides its tasks and refuses new ones, but clearing still
 * declines what it holds.
 */
#include "online/tasks/scheduled_task_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace online {
namespace {

struct RecordingTask : ITask {
  explicit RecordingTask(std::string n) : name(std::move(n)) {}
  bool Finished() const override { return false; }
  void Execute(engine::net::BinaryWriter*, engine::net::BinaryReader*) override {}
  void NotifyObserver() override {}
  // Counts instead of setting a flag, so the tests can tell a single decline from a repeated one.
  void Decline() override { ++declines; }
  std::string name;
  int declines = 0;
};

TEST(ScheduledTaskQueueTest, HighTasksGoToTheHeadAndNormalOnesToTheTail) {
  ScheduledTaskQueue queue;
  auto first = std::make_shared<RecordingTask>("first");
  auto second = std::make_shared<RecordingTask>("second");
  auto urgent = std::make_shared<RecordingTask>("urgent");
  ASSERT_TRUE(queue.AddTask(first, "A", TaskPriority::NORMAL));
  ASSERT_TRUE(queue.AddTask(second, "B", TaskPriority::NORMAL));
  EXPECT_EQ(queue.PeekNextTask(), first);
  ASSERT_TRUE(queue.AddTask(urgent, "C", TaskPriority::HIGH));
  EXPECT_EQ(queue.PeekNextTask(), urgent);
  queue.RemoveTaskFromQueue(urgent);
  // With the urgent task gone, the earlier order is intact: first is still ahead of second.
  EXPECT_EQ(queue.PeekNextTask(), first);
  EXPECT_EQ(queue.Count(), 2u);
}

TEST(ScheduledTaskQueueTest, ALockedQueueShowsNothingRefusesNewTasksAndStillClears) {
  ScheduledTaskQueue queue;
  auto waiting = std::make_shared<RecordingTask>("waiting");
  auto other = std::make_shared<RecordingTask>("other");
  queue.AddTask(waiting, "A", TaskPriority::NORMAL);
  queue.AddTask(other, "B", TaskPriority::NORMAL);
  queue.LockTaskQueue(true);
  EXPECT_EQ(queue.PeekNextTask(), nullptr);
  // Even HIGH priority does not get past the lock.
  EXPECT_FALSE(queue.AddTask(std::make_shared<RecordingTask>("late"), "C", TaskPriority::HIGH));
  queue.ClearTasks();
  // Clearing tells each waiting task once that it won't run, so its requester is not left without
  // an answer.
  EXPECT_EQ(waiting->declines, 1);
  EXPECT_EQ(other->declines, 1);
  EXPECT_EQ(queue.Count(), 0u);
  queue.LockTaskQueue(false);
  EXPECT_TRUE(queue.AddTask(std::make_shared<RecordingTask>("later"), "D", TaskPriority::NORMAL));
  // After unlocking, the queue both accepts a task and shows it again.
  EXPECT_NE(queue.PeekNextTask(), nullptr);
}

}  // namespace
}  // namespace online
