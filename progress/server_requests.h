#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/server_records.h"
#include "online/tasks/i_task_manager.h"

namespace progress {

// The season managers' way to the game server: a request goes out only while the client is connected;
// otherwise it is skipped with one info line per kind per run ("[<Owner>] Offline: <type> waits for the
// server"), so a game without a server logs no error and waits for nothing. Replies reach their handler
// only until Stop (the owner's end); a failed request is a warning line and then `onFailure`.
class ServerRequests {
 public:
  explicit ServerRequests(std::string owner) : owner_(std::move(owner)) {}
  ~ServerRequests() { Stop(); }
  ServerRequests(const ServerRequests&) = delete;
  ServerRequests& operator=(const ServerRequests&) = delete;

  // False when nothing was sent (offline or no client).
  bool Send(online::ITaskManager* tasks, app::PackageType type, std::vector<app::Json> args,
            std::function<void(const app::Package&)> onReply, std::function<void()> onFailure = {});
  void Stop() { alive_.reset(); }

 private:
  std::string owner_;
  std::vector<app::PackageType> reportedOffline_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace progress
