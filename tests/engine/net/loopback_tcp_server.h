#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loopback_socket.h"

namespace testing_support {

// A TCP server on 127.0.0.1 for tests, on a port of the system's choice. Each accepted connection is served,
// one after the other, by the handler on the server's thread; the connection closes when the handler
// returns. Destroying the server ends a handler's reads at once and waits for it.
class LoopbackTcpServer {
 public:
  using Connection = LoopbackConnection;

  using Handler = std::function<void(Connection&)>;

  explicit LoopbackTcpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackTcpServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  std::uint16_t Port() const { return port_; }
  int Accepted() const { return accepted_; }

  // A port on which nothing listens (one that was just free).
  static std::uint16_t ClosedPort() {
    return ClosedLoopbackPort();
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      ++accepted_;
      Connection connection(fd, stop_);
      handler_(connection);
      ::close(fd);
    }
  }

  Handler handler_;
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace testing_support
