#pragma once

#include <stdexcept>
#include <string>

#include "app/state/server_records.h"

namespace online {

// The connection to the game server is lost; the connection reconnects and sends the request again.
class DisconnectedException : public std::runtime_error {
 public:
  DisconnectedException() : std::runtime_error("Disconnected") {}
  explicit DisconnectedException(const std::string& message) : std::runtime_error(message) {}
  // The cause is kept as text: the cause's own exception object does not outlive its handler.
  DisconnectedException(const std::string& message, const std::exception& inner)
      : std::runtime_error(message + ": " + inner.what()) {}
};

// The server dropped this client.
class KickedException : public std::runtime_error {
 public:
  KickedException() : std::runtime_error("Kicked") {}
};

// A request failed; carries the failed reply.
class TaskExecuteException : public std::runtime_error {
 public:
  explicit TaskExecuteException(app::Package package)
      : std::runtime_error("Server replied " + package.ToString()), package_(std::move(package)) {}
  TaskExecuteException(const std::string& message, app::Package package)
      : std::runtime_error(message), package_(std::move(package)) {}
  const app::Package& Package() const { return package_; }

 private:
  app::Package package_;
};

// The task manager refused a request because there is no connection.
class NoConnectionException : public std::runtime_error {
 public:
  NoConnectionException() : std::runtime_error("[TaskManager] No connection to server") {}
};

// A reply whose frame is intact but whose content is not a package.
class ProtocolException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace online
