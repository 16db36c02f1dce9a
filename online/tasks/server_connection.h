#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/state/server_records.h"
#include "engine/event.h"
#include "engine/main_thread_queue.h"
#include "engine/owner_thread.h"
#include "online/tasks/connection_timing.h"
#include "online/tasks/i_task.h"
#include "online/tasks/scheduled_task_queue.h"
#include "online/tasks/task.h"

namespace online {

// The one TCP connection to the game server and its worker thread, which runs the queued tasks one at a
// time. Outcomes reach the main thread through Update (one finished task per call); the connection's events
// are handed to it through the engine's main-thread queue. Made with std::make_shared on the main thread,
// while an engine exists; everything but the worker's own work is main-thread only.
class ServerConnection final : public IConnectionConsumer, public std::enable_shared_from_this<ServerConnection> {
 public:
  explicit ServerConnection(ConnectionTiming timing = {});
  // Disposes and waits for the worker.
  ~ServerConnection() override;
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  // Raised on the main thread.
  engine::Event<>& Connected() { return connected_; }
  engine::Event<>& ConnectionLost() { return connectionLost_; }
  engine::Event<>& Kicked() { return kicked_; }

  // Starts the worker, which connects first. A connection starts once.
  void Start(const std::string& host, int port);
  bool IsStarted() const { return _thread.joinable(); }
  // The worker loop has returned (after Dispose).
  bool WorkerEnded() const { return workerEnded_.load(); }
  void SetUserId(const std::string& userId) { _userId = userId; }
  void Update();
  // Drops the present client and queues a connecting task ahead of every waiting request.
  void ConnectToServer();
  // Runs one task on the calling thread and turns a lost connection or a kick into the connection's events.
  void ExecuteTask(const std::shared_ptr<ITask>& task) { ExecuteTask(task, std::nullopt); }
  void CallOnMainThread(std::function<void()> action);

  // A request with the present user id, queued NORMAL; refused at once (declined) while the queue is locked.
  std::shared_ptr<Task> ExecuteTask(app::PackageType packageType, std::vector<app::Json> args);
  std::shared_ptr<Task> ExecuteHighPriorityTask(app::PackageType packageType, std::vector<app::Json> args);
  // Sent and answered on the calling thread, outside the queue; returned with its outcome. A request that
  // the worker is sending finishes first.
  std::shared_ptr<Task> ExecuteOutOfOrderTask(app::PackageType packageType, std::vector<app::Json> args);

  std::shared_ptr<ITask> PeekNextTask() { return _taskQueue.PeekNextTask(); }
  void RemoveTaskFromQueue(const std::shared_ptr<ITask>& task);
  void ClearTasks() { _taskQueue.ClearTasks(); }
  // Opening the queue again reconnects when the client is gone and no connecting task waits (a pause
  // declines the connecting task with the rest).
  void LockTaskQueue(bool isOn);
  std::size_t TaskCount() const { return _taskQueue.Count(); }
  // Removes every queued task without an outcome (the program is ending); how many there were.
  std::size_t DropQueuedTasks() { return _taskQueue.TakeTasks().size(); }

  // Final: closes the client, declines every queued task and ends the worker.
  void Dispose();

  bool Disposed() const override { return _disposed.load(); }
  void OnConnectionEstablished(std::shared_ptr<engine::net::TcpStream> client,
                               std::shared_ptr<engine::net::BinaryReader> reader,
                               std::shared_ptr<engine::net::BinaryWriter> writer) override;
  bool HasClient() const;

 private:
  void Run();
  // With `limit`, the socket's read and write limits are that long while this task runs.
  void ExecuteTask(const std::shared_ptr<ITask>& task, std::optional<std::chrono::milliseconds> limit);
  std::shared_ptr<Task> MakeTask(app::PackageType packageType, std::vector<app::Json> args);
  std::shared_ptr<Task> Enqueue(std::shared_ptr<Task> task, TaskPriority priority);
  void Pause(std::chrono::milliseconds duration);
  void Wake();
  void DropClient();
  void RaiseOnMainThread(engine::Event<> ServerConnection::*event);

  ConnectionTiming timing_;
  std::string _host;
  int _port = 0;
  std::string _userId;

  mutable std::mutex fieldsMutex_;
  std::shared_ptr<engine::net::TcpStream> _client;
  std::shared_ptr<engine::net::BinaryReader> _binaryReader;
  std::shared_ptr<engine::net::BinaryWriter> _binaryWriter;
  // One request over the stream at a time: the worker's and an out-of-order one.
  std::mutex ioMutex_;

  ScheduledTaskQueue _taskQueue;
  engine::MainThreadQueue& mainThread_;
  engine::OwnerThread owner_;
  std::atomic<bool> _disposed{false};
  std::atomic<bool> workerEnded_{false};
  std::thread _thread;

  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::uint64_t wakeCount_ = 0;

  engine::Event<> connected_;
  engine::Event<> connectionLost_;
  engine::Event<> kicked_;
};

}  // namespace online
