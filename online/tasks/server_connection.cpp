/*
 * Runs the queued tasks on one worker thread and brings their outcomes back to the main thread.
 * Start launches Run, which queues a ConnectTask and then executes the head of the queue until it
 * is finished; Update notifies that task's observer and removes it, which wakes the worker for the
 * next one. For a ConnectTask the notification arrives in OnConnectionEstablished, which stores
 * the client that later requests use. fieldsMutex_ guards the client and its streams, while
 * ioMutex_ keeps two requests from sharing the stream.
 */
#include "online/tasks/server_connection.h"

#include <exception>

#include "core/date_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "online/tasks/connect_task.h"
#include "online/tasks/server_exceptions.h"

namespace online {
namespace {

std::string NowText() { return core::DeviceClock::UtcNow().ToIsoString(); }

}  // namespace

ServerConnection::ServerConnection(ConnectionTiming timing)
    : timing_(timing), mainThread_(engine::Engine::Current().GetMainThreadQueue()) {}

ServerConnection::~ServerConnection() {
  Dispose();
  // The worker uses this object's members, so it must have ended before they are destroyed.
  if (_thread.joinable()) _thread.join();
}

void ServerConnection::Start(const std::string& host, int port) {
  // The thread is joined only in the destructor, so IsStarted stays true after the worker loop has
  // returned and a second Start is still refused.
  if (IsStarted() || Disposed()) {
    engine::Log::Error("[ServerConnection] The connection was started already");
    return;
  }
  _host = host;
  _port = port;
  // The host and port are set before the thread is created, so the worker sees them without a
  // lock.
  _thread = std::thread([this] { Run(); });
}

void ServerConnection::Run() {
  ConnectToServer();
  while (!Disposed()) {
    std::shared_ptr<ITask> head = PeekNextTask();
    // A finished head is waiting for Update. Executing it again would repeat its work, so the
    // worker idles until the removal wakes it.
    if (!head || head->Finished()) {
      Pause(timing_.IdleWait);
      continue;
    }
    ExecuteTask(head);
  }
  workerEnded_ = true;
}

void ServerConnection::Pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(wakeMutex_);
  // A Wake from here on changes the count and ends the wait; a spurious wake-up does not.
  // ConnectTask's retry pause waits here too, so queuing a request also brings the next attempt
  // forward.
  const std::uint64_t seen = wakeCount_;
  wake_.wait_for(lock, duration, [&] { return wakeCount_ != seen || Disposed(); });
}

void ServerConnection::Wake() {
  {
    // Counting under the mutex keeps a waiter from checking the old count and then sleeping
    // through the notification.
    std::lock_guard lock(wakeMutex_);
    ++wakeCount_;
  }
  wake_.notify_all();
}

void ServerConnection::Update() {
  // A locked queue gives null here, so finished tasks are not delivered until it opens again.
  std::shared_ptr<ITask> head = PeekNextTask();
  if (head && head->Finished()) {
    // Notified before removal, so that a ConnectTask's client is stored before the worker can see
    // the request behind it.
    head->NotifyObserver();
    RemoveTaskFromQueue(head);
  }
}

void ServerConnection::DropClient() {
  std::lock_guard lock(fieldsMutex_);
  // ExecuteTask holds its own pointers to the stream, so resetting the fields would not interrupt
  // a request under way; the shutdown is what reaches it.
  if (_client) _client->Shutdown();
  _client.reset();
  _binaryReader.reset();
  _binaryWriter.reset();
}

bool ServerConnection::HasClient() const {
  std::lock_guard lock(fieldsMutex_);
  return _client != nullptr;
}

void ServerConnection::ConnectToServer() {
  engine::Log::Info("[Server connection] Connecting to server... " + NowText());
  if (HasClient()) {
    engine::Log::Info("[Server connection] Client is not null " + NowText());
    DropClient();
  }
  // The task refers to this object through the consumer, the pause and the cancel flag, so it must
  // not run once the connection is gone.
  auto task = std::make_shared<ConnectTask>(
      _host, _port, *this, timing_, [this](std::chrono::milliseconds d) { Pause(d); }, &_disposed);
  // A refused connecting task is queued again when the queue opens (LockTaskQueue).
  _taskQueue.AddTask(std::move(task), "Connect", TaskPriority::HIGH);
  Wake();
}

void ServerConnection::RaiseOnMainThread(engine::Event<> ServerConnection::*event) {
  // The weak pointer lets a posted event lapse if the connection is destroyed before the main
  // thread gets to it.
  CallOnMainThread([weak = weak_from_this(), event] {
    if (auto self = weak.lock()) ((*self).*event).Raise();
  });
}

void ServerConnection::ExecuteTask(const std::shared_ptr<ITask>& task, std::optional<std::chrono::milliseconds> limit) {
  try {
    if (task->UsesConnection()) {
      // Held for the whole exchange, so one request's reply is not read by another. A ConnectTask
      // takes the other branch and does not hold up an out-of-order request while it retries.
      std::lock_guard io(ioMutex_);
      std::shared_ptr<engine::net::BinaryWriter> writer;
      std::shared_ptr<engine::net::BinaryReader> reader;
      std::shared_ptr<engine::net::TcpStream> client;
      {
        std::lock_guard lock(fieldsMutex_);
        // The copies keep the streams alive if DropClient clears the fields during Execute.
        // fieldsMutex_ is released before the transfer, so DropClient need not wait for it.
        writer = _binaryWriter;
        reader = _binaryReader;
        client = _client;
      }
      // The worker's own limits come back however the task ends.
      struct Limits {
        engine::net::TcpStream* stream;
        const ConnectionTiming& timing;
        // restore is destroyed before client and io, so the stream still exists and no other
        // request can be using it yet.
        ~Limits() {
          if (stream) stream->SetTimeouts(timing.ReadTimeout, timing.WriteTimeout);
        }
      } restore{limit && client ? client.get() : nullptr, timing_};
      if (restore.stream) restore.stream->SetTimeouts(*limit, *limit);
      task->Execute(writer.get(), reader.get());
    } else {
      task->Execute(nullptr, nullptr);
    }
  } catch (const DisconnectedException& e) {
    // A cut caused by our own disposing is no lost connection.
    if (Disposed()) return;
    engine::Log::Info("[Server connection] Disconnected " + NowText() + " (" + e.what() + ")");
    RaiseOnMainThread(&ServerConnection::connectionLost_);
    // The task is not removed here: if it is queued and unfinished, it runs again after the
    // ConnectTask placed ahead of it.
    ConnectToServer();
  } catch (const KickedException&) {
    RaiseOnMainThread(&ServerConnection::kicked_);
    Dispose();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Unexpected exception: ") + e.what());
    // The task stays at the head unfinished; do not spin on it.
    Pause(timing_.IdleWait);
  }
}

void ServerConnection::CallOnMainThread(std::function<void()> action) { mainThread_.Post(std::move(action)); }

std::shared_ptr<Task> ServerConnection::MakeTask(app::PackageType packageType, std::vector<app::Json> args) {
  app::Package request;
  request.PackageType = packageType;
  // The id is taken now, so a request made before SetUserId keeps the earlier one.
  request.UserId = _userId;
  request.Data = std::move(args);
  return std::make_shared<Task>(std::move(request));
}

std::shared_ptr<Task> ServerConnection::Enqueue(std::shared_ptr<Task> task, TaskPriority priority) {
  if (!_taskQueue.AddTask(task, task->Request().ToString(), priority)) {
    // Refused while the queue is locked: the subscriber gets the decline instead of waiting forever.
    task->Decline();
    return task;
  }
  Wake();
  return task;
}

std::shared_ptr<Task> ServerConnection::ExecuteTask(app::PackageType packageType, std::vector<app::Json> args) {
  return Enqueue(MakeTask(packageType, std::move(args)), TaskPriority::NORMAL);
}

std::shared_ptr<Task> ServerConnection::ExecuteHighPriorityTask(app::PackageType packageType,
                                                                std::vector<app::Json> args) {
  return Enqueue(MakeTask(packageType, std::move(args)), TaskPriority::HIGH);
}

std::shared_ptr<Task> ServerConnection::ExecuteOutOfOrderTask(app::PackageType packageType,
                                                              std::vector<app::Json> args) {
  std::shared_ptr<Task> task = MakeTask(packageType, std::move(args));
  engine::Log::Info("[ServerConnection] Execute out of order task " + task->Request().ToString() + "." + NowText());
  // Standard exceptions become events or log lines in there and do not come out, so the outcome
  // has to be settled on the task itself.
  ExecuteTask(task, timing_.OutOfOrderTimeout);
  // Never queued, so an interrupted request is not sent again: its caller learns of the lost connection.
  task->FailIfUnfinished(std::make_exception_ptr(DisconnectedException("Connection lost")));
  task->NotifyObserver();
  return task;
}

void ServerConnection::RemoveTaskFromQueue(const std::shared_ptr<ITask>& task) {
  _taskQueue.RemoveTaskFromQueue(task);
  Wake();
}

void ServerConnection::LockTaskQueue(bool isOn) {
  _taskQueue.LockTaskQueue(isOn);
  // A ConnectTask still in the queue, even a finished one waiting for Update, will deal with the
  // missing client, so no second one is added.
  if (!isOn && IsStarted() && !Disposed() && !HasClient() &&
      !_taskQueue.Contains([](const ITask& t) { return dynamic_cast<const ConnectTask*>(&t) != nullptr; })) {
    ConnectToServer();
  }
  Wake();
}

void ServerConnection::Dispose() {
  // Only the first caller goes on. The flag is set before DropClient, so the worker takes the cut
  // that follows for a disposal and does not reconnect.
  if (_disposed.exchange(true)) return;
  engine::Log::Info("[ServerConnection] Disposing connection... " + NowText());
  DropClient();
  // Every waiting task gets its decline, on the main thread.
  if (owner_.IsCurrent()) {
    ClearTasks();
  } else {
    std::vector<std::shared_ptr<ITask>> tasks = _taskQueue.TakeTasks();
    if (!tasks.empty()) {
      // The action owns the tasks and does not use this object, so it may run after the connection
      // is gone.
      CallOnMainThread([tasks = std::move(tasks)] {
        for (const auto& task : tasks) task->Decline();
      });
    }
  }
  Wake();
}

void ServerConnection::OnConnectionEstablished(std::shared_ptr<engine::net::TcpStream> client,
                                               std::shared_ptr<engine::net::BinaryReader> reader,
                                               std::shared_ptr<engine::net::BinaryWriter> writer) {
  // A client that arrives after Dispose is not stored; the parameters release it on return.
  if (Disposed()) return;
  {
    std::lock_guard lock(fieldsMutex_);
    _binaryReader = std::move(reader);
    _client = std::move(client);
    _binaryWriter = std::move(writer);
  }
  engine::Log::Info("[ServerConnection] Established connection...");
  // Raised after fieldsMutex_ is released, because that mutex is not recursive and a handler may
  // call HasClient.
  connected_.Raise();
  Wake();
}

}  // namespace online
