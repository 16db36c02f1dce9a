#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/behaviour.h"
#include "online/tasks/connection_timing.h"
#include "online/tasks/i_task_manager.h"
#include "online/tasks/server_connection.h"

namespace online {

// The component on the node "TaskManager" (kept across scene loads) that owns the game-server connection,
// pumps it every frame, pings the server every 10 s and locks the queue while the application is paused.
// The server's address is the scene's "_host" and "_port"; while the host is empty nothing connects and no
// socket is opened.
class TaskManager : public engine::Behaviour, public ITaskManager {
 public:
  static constexpr float PingEverySec = 10.0f;

  engine::Event<>& Connected() override { return connected_; }
  engine::Event<bool>& Disconnected() override { return disconnected_; }
  engine::Event<>& Kicked() override { return kicked_; }
  engine::Event<>& GameOutdated() override { return gameOutdated_; }
  engine::Event<>& Paused() override { return paused_; }

  bool ConnectedToServer() const override { return connectedToServer_; }
  bool HasServerAddress() const override;
  void ConnectToServer() override;
  void SetUserId(const std::string& userId) override;
  void Disconnect() override;
  void ReportGameOutdated() override;
  Reply ExecuteAsyncTask(app::PackageType packageType, std::vector<app::Json> args) override;
  Reply ExecuteOutOfOrderTask(app::PackageType packageType, std::vector<app::Json> args) override;

  void Ping();
  void Pause();
  void ClearTasks();
  void CallDisconnected(bool toShowAlert) { disconnected_.Raise(toShowAlert); }
  void NotifyConnected() { OnConnected(); }

  // The scene's address fields, for code that builds the node itself.
  void SetServerAddress(std::string host, int port);
  // Applies to a connection made after the call.
  void SetConnectionTiming(ConnectionTiming timing) { timing_ = timing; }
  int PauseCount() const { return _pauses; }
  ServerConnection* Connection() const { return _connection.get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  // Nothing queued goes out after the quit: the last save is sent out of order by the application
  // listener, and a queued one arriving after it would move the server's timestamp past the stored one.
  // The waiting requests are dropped without a decline.
  void OnApplicationQuit() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnConnected();
  void OnConnectionLost();
  void OnKicked();
  Reply Refuse();
  // The program's address, once: in OnCreate, or earlier when the start asks before this node was created.
  void TakeAddressOverride();

  std::string _host;
  std::int32_t _port = 0;
  core::DateTime _prevPingTime = core::DateTime::MinValue();
  std::shared_ptr<ServerConnection> _connection;
  std::int32_t _pauses = 0;
  bool connectedToServer_ = false;
  // A ping was queued and has no outcome yet.
  std::shared_ptr<bool> pingWaiting_ = std::make_shared<bool>(false);
  ConnectionTiming timing_;
  bool overrideTaken_ = false;

  engine::Event<> connected_;
  engine::Event<bool> disconnected_;
  engine::Event<> kicked_;
  engine::Event<> gameOutdated_;
  engine::Event<> paused_;
};

}  // namespace online
