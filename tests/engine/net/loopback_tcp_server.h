#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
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
  class Connection {
   public:
    Connection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
    // False when the peer closed the connection (or the server stops) before `size` bytes came.
    bool ReadExact(void* buffer, std::size_t size) {
      auto* bytes = static_cast<std::uint8_t*>(buffer);
      std::size_t done = 0;
      while (done < size) {
        if (stop_) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd_, bytes + done, size - done, 0);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
      }
      return true;
    }
    void Write(const void* data, std::size_t size) {
      const auto* bytes = static_cast<const std::uint8_t*>(data);
      std::size_t done = 0;
      while (done < size) {
        const ssize_t n = ::send(fd_, bytes + done, size - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
      }
    }
    void Write(const std::vector<std::uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }
    // Waits until the peer closes or the server stops.
    void WaitForClose() {
      std::uint8_t byte;
      while (ReadExact(&byte, 1)) {
      }
    }

   private:
    int fd_;
    const std::atomic<bool>& stop_;
  };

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
