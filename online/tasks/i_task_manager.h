#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/server_records.h"
#include "engine/event.h"
#include "engine/reactive/observable.h"

namespace online {

// The game's one entry to the game server. Main thread only. A request's reply package (or its failure)
// arrives on the main thread through the returned observable.
class ITaskManager {
 public:
  using Reply = std::shared_ptr<engine::Observable<app::Package>>;

  virtual ~ITaskManager() = default;

  virtual engine::Event<>& Connected() = 0;
  // Payload: whether to show the connection-lost alert.
  virtual engine::Event<bool>& Disconnected() = 0;
  virtual engine::Event<>& Kicked() = 0;
  virtual engine::Event<>& GameOutdated() = 0;
  // Raised when the application pauses, after the waiting requests were declined.
  virtual engine::Event<>& Paused() = 0;

  virtual bool ConnectedToServer() const = 0;
  // Whether a game-server address is set; without one the game stays offline.
  virtual bool HasServerAddress() const = 0;
  virtual void ConnectToServer() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void Disconnect() = 0;
  virtual void ReportGameOutdated() = 0;
  // Queued behind the waiting requests. Without a connection the reply fails at once with
  // NoConnectionException ("[TaskManager] No connection to server") and nothing is sent.
  virtual Reply ExecuteAsyncTask(app::PackageType packageType, std::vector<app::Json> args) = 0;
  // Sent and answered at once on the calling thread, outside the queue (which is locked during a pause);
  // refused like ExecuteAsyncTask without a connection.
  virtual Reply ExecuteOutOfOrderTask(app::PackageType packageType, std::vector<app::Json> args) = 0;
};

}  // namespace online
