/*
 * Sends one request through the task manager and routes its outcome to the caller's handlers for
 * as long as the owner has not called Stop.
 */
#include "progress/server_requests.h"

#include <algorithm>
#include <exception>

#include "core/enum_info.h"
#include "engine/log.h"

namespace progress {

bool ServerRequests::Send(online::ITaskManager* tasks, app::PackageType type, std::vector<app::Json> args,
                          std::function<void(const app::Package&)> onReply, std::function<void()> onFailure) {
  if (!alive_) return false;
  if (!tasks || !tasks->ConnectedToServer()) {
    // The list remembers each type already reported, so repeated timer requests do not fill the
    // log while offline.
    if (std::find(reportedOffline_.begin(), reportedOffline_.end(), type) == reportedOffline_.end()) {
      reportedOffline_.push_back(type);
      engine::Log::Info("[" + owner_ + "] Offline: " + core::EnumToString(type) + " waits for the server");
    }
    return false;
  }
  // The callbacks may outlive this object, so they capture a weak token and copies of the owner
  // and type. After Stop a failure is still logged, but no handler runs.
  std::weak_ptr<bool> alive = alive_;
  tasks->ExecuteAsyncTask(type, std::move(args))
      ->Subscribe(
          [alive, onReply = std::move(onReply)](const app::Package& reply) {
            if (alive.lock()) onReply(reply);
          },
          [alive, owner = owner_, type, onFailure = std::move(onFailure)](std::exception_ptr error) {
            std::string what;
            try {
              // Rethrowing a null exception_ptr is undefined, so a null error leaves the text
              // empty.
              if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
              what = std::string(": ") + e.what();
            } catch (...) {
            }
            engine::Log::Warning("[" + owner + "] " + core::EnumToString(type) + " failed" + what);
            if (alive.lock() && onFailure) onFailure();
          });
  return true;
}

}  // namespace progress
