/*
 * Holds one game-server connection and stands between it and the rest of the game. Requests pass
 * through to the connection only while connectedToServer_ is set; otherwise the caller gets a
 * reply that has already failed. That flag follows the connection's events, which are raised again
 * as this component's own. Update drives the connection and the regular ping, and a pause or a
 * quit locks the queue before emptying it.
 */
#include "online/tasks/task_manager.h"

#include <exception>

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/reactive/single.h"
#include "engine/world.h"
#include "online/tasks/game_server_address.h"
#include "online/tasks/server_exceptions.h"

namespace online {
namespace {

std::string UtcNow() { return core::DeviceClock::UtcNow().ToIsoString(); }

}  // namespace

void TaskManager::DeclareFields(engine::FieldSink& f) {
  f("_host", _host);
  f("_port", _port);
  engine::Behaviour::DeclareFields(f);
}

void TaskManager::OnCreate() {
  GetWorld().KeepAcrossSceneLoads(GetNode());
  TakeAddressOverride();
}

// The flag is set even when there is no override, so the lookup happens once and an address given
// later through SetServerAddress is not replaced.
void TaskManager::TakeAddressOverride() {
  if (overrideTaken_) return;
  overrideTaken_ = true;
  if (const auto& address = GameServerAddress::Override()) SetServerAddress(address->host, address->port);
}

// Before the override is taken _host may be empty although an address is on hand, so the override
// is looked at here without taking it.
bool TaskManager::HasServerAddress() const {
  return !_host.empty() || (!overrideTaken_ && GameServerAddress::Override().has_value());
}

void TaskManager::OnDestroy() { Disconnect(); }

void TaskManager::SetServerAddress(std::string host, int port) {
  _host = std::move(host);
  _port = port;
}

void TaskManager::ConnectToServer() {
  TakeAddressOverride();
  if (_host.empty()) {
    engine::Log::Info("[TaskManager] No game server address is set: the game stays offline");
    return;
  }
  if (_port <= 0 || _port > 65535) {
    engine::Log::Error("[TaskManager] The game server port " + std::to_string(_port) + " is not valid");
    return;
  }
  if (!_connection) {
    // Made once and kept, so a later call does not add the handlers again. They are added before
    // Start so that no event of the starting connection goes unheard.
    _connection = std::make_shared<ServerConnection>(timing_);
    _connection->Connected() += engine::MakeDelegate(this, &TaskManager::OnConnected);
    _connection->ConnectionLost() += engine::MakeDelegate(this, &TaskManager::OnConnectionLost);
    _connection->Kicked() += engine::MakeDelegate(this, &TaskManager::OnKicked);
  }
  if (connectedToServer_) {
    engine::Log::Error("[TaskManager] Already connected to server");
    return;
  }
  _connection->Start(_host, _port);
}

void TaskManager::SetUserId(const std::string& userId) {
  if (!_connection) {
    engine::Log::Error("[TaskManager] SetUserId without a connection");
    return;
  }
  _connection->SetUserId(userId);
}

void TaskManager::Disconnect() {
  engine::Log::Info("[TaskManager] Connection disposed " + UtcNow());
  connectedToServer_ = false;
  if (_connection) _connection->Dispose();
}

void TaskManager::ReportGameOutdated() { gameOutdated_.Raise(); }

// The refusal comes back as a failed reply, not as a throw, so callers meet it in the same error
// callback as a failed request.
ITaskManager::Reply TaskManager::Refuse() {
  const NoConnectionException refusal;
  engine::Log::Error(refusal.what());
  auto reply = std::make_shared<engine::Single<app::Package>>();
  reply->SetError(std::make_exception_ptr(refusal));
  return reply;
}

ITaskManager::Reply TaskManager::ExecuteAsyncTask(app::PackageType packageType, std::vector<app::Json> args) {
  if (!connectedToServer_ || !_connection) return Refuse();
  return _connection->ExecuteTask(packageType, std::move(args));
}

ITaskManager::Reply TaskManager::ExecuteOutOfOrderTask(app::PackageType packageType, std::vector<app::Json> args) {
  if (!connectedToServer_ || !_connection) return Refuse();
  return _connection->ExecuteOutOfOrderTask(packageType, std::move(args));
}

void TaskManager::Ping() {
  // Behind a slow request pings would pile up in the queue; one waiting ping is enough.
  if (*pingWaiting_) return;
  *pingWaiting_ = true;
  std::weak_ptr<bool> waiting = pingWaiting_;
  auto done = [waiting] {
    if (auto flag = waiting.lock()) *flag = false;
  };
  // The waiting flag is set before this call because a refused ping can fail inside Subscribe; set
  // afterwards, it would stay true and stop further pings.
  ExecuteAsyncTask(app::PackageType::Ping, {})
      ->Subscribe([done](const app::Package&) { done(); },
                  [done](std::exception_ptr) {
                    done();
                    engine::Log::Error("Ping failed");
                  },
                  done);
}

void TaskManager::Pause() {
  engine::Log::Info("[TaskManager] Pause called " + UtcNow());
  paused_.Raise();
}

void TaskManager::ClearTasks() {
  engine::Log::Info("[TaskManager] Clearing tasks... " + UtcNow());
  if (!_connection) return;
  engine::Log::Info("[TaskManager] Connection is not null " + UtcNow());
  _connection->ClearTasks();
}

void TaskManager::Update() {
  if (!_connection) return;
  _connection->Update();
  if (!connectedToServer_) return;
  const core::DateTime now = core::DeviceClock::Now();
  const double since = (now - _prevPingTime).TotalSeconds();
  // _prevPingTime starts at the minimum date, so the first connected frame pings at once. With the
  // last ping at 12:00:00, a frame at 12:00:10.0 gives 10, which is not greater than 10, and one
  // at 12:00:10.1 pings. After a reply that took 14 s the next ping goes out without a further
  // wait.
  if (since > PingEverySec && !*pingWaiting_) {
    Ping();
    _prevPingTime = now;
  }
}

void TaskManager::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("[TaskManager] paused: ") + (paused ? "True" : "False") + " " + UtcNow());
  if (!_connection) return;
  _connection->LockTaskQueue(paused);
  if (paused) {
    ClearTasks();
    Pause();
  } else {
    ++_pauses;
    engine::Log::Info("[TaskManager] Pause count is " + std::to_string(_pauses) + " " + UtcNow());
    // Coming back raises the event with false, where a lost connection raises true;
    // connectedToServer_ is left as it is.
    disconnected_.Raise(false);
  }
}

void TaskManager::OnApplicationQuit() {
  if (!_connection) return;
  _connection->LockTaskQueue(true);
  // The program ends: nobody is left to hear a decline, and a queued save is superseded by the quit's own.
  const std::size_t dropped = _connection->DropQueuedTasks();
  if (dropped > 0) engine::Log::Info("[TaskManager] " + std::to_string(dropped) + " waiting requests dropped at the quit");
}

void TaskManager::OnConnected() {
  // Set before the event so that a listener can send requests from its handler; ExecuteAsyncTask
  // refuses while the flag is false.
  connectedToServer_ = true;
  connected_.Raise();
}

void TaskManager::OnConnectionLost() {
  connectedToServer_ = false;
  disconnected_.Raise(true);
}

void TaskManager::OnKicked() {
  Disconnect();
  kicked_.Raise();
}

}  // namespace online
