#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/loopback_socket.h"

namespace testing_support {

// A small HTTP/1.0 server on 127.0.0.1 for tests, on a port of the system's choice. Each path answers with a
// fixed status, extra headers and body; a path marked as hanging accepts the request and never answers. Stops
// (and closes every connection) when destroyed.
class LoopbackHttpServer {
 public:
  struct Route {
    // Extra header lines, each without its line end ("Last-Modified: ...").
    Route(int status = 200, std::string body = {}, bool hang = false, std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), hang(hang), headers(std::move(headers)) {}
    int status;
    std::string body;
    bool hang;
    std::vector<std::string> headers;
  };

  LoopbackHttpServer() {
    listen_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
  }

  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int RequestCount() const { return requests_; }

  // An address on which nothing listens (a port that was just free).
  static std::string ClosedUrl() {
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      Answer(fd);
    }
  }

  void Answer(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Route route{404, "not found", false};
    {
      std::lock_guard lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    if (route.hang) {
      held_.push_back(fd);
      return;
    }
    std::string reply = "HTTP/1.0 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                        std::to_string(route.body.size()) + "\r\nConnection: close\r\n";
    for (const std::string& header : route.headers) reply += header + "\r\n";
    reply += "\r\n" + route.body;
    std::size_t sent = 0;
    while (sent < reply.size()) {
      const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }

  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace testing_support
