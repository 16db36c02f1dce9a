#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/sntp_client.h"

namespace engine::testing {

// A network time server on 127.0.0.1 (an ephemeral port) for tests: it serves up to `requests` requests
// on its own thread, each answered with the bytes the responder returns (none: no answer), and gives up
// after `idleMilliseconds` without a request. Joined when destroyed.
class LoopbackSntpServer {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Runs on the server's thread.
  using Responder = std::function<Bytes(const sntp::Packet& request)>;

  explicit LoopbackSntpServer(Responder responder, int requests = 1, int idleMilliseconds = 10'000)
      : socket_(Bind()), responder_(std::move(responder)) {
    thread_ = std::thread([this, requests, idleMilliseconds] { Serve(requests, idleMilliseconds); });
  }
  ~LoopbackSntpServer() {
    Join();
    ::close(socket_);
  }
  LoopbackSntpServer(const LoopbackSntpServer&) = delete;
  LoopbackSntpServer& operator=(const LoopbackSntpServer&) = delete;

  std::uint16_t Port() const { return port_; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  std::vector<sntp::Packet> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A well-formed answer to `request`: stratum 2, the request's transmit stamp echoed, `transmit` as the
  // server's transmit time.
  static Bytes Answer(const sntp::Packet& request, std::uint64_t transmit) {
    sntp::Packet answer{};
    answer[0] = 0x1C;  // no leap warning, version 3, server mode
    answer[1] = 2;
    sntp::WriteTimestamp(answer, sntp::kOriginateOffset, sntp::ReadTimestamp(request, sntp::kTransmitOffset));
    sntp::WriteTimestamp(answer, sntp::kReceiveOffset, transmit);
    sntp::WriteTimestamp(answer, sntp::kTransmitOffset, transmit);
    return Bytes(answer.begin(), answer.end());
  }
  static std::uint64_t Timestamp(std::uint32_t seconds, std::uint32_t fraction = 0) {
    return (static_cast<std::uint64_t>(seconds) << 32) | fraction;
  }

  // A loopback port that nothing listens on (it was free a moment ago): datagrams to it are refused.
  static std::uint16_t ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = Loopback(0);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
  }

  // From the responder: sends a datagram to the client from another socket, as a forger on the same host
  // would.
  void SendFromElsewhere(const Bytes& packet) {
    const int other = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in loopback = Loopback(0);
    ::bind(other, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback);
    ::sendto(other, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&client_), sizeof client_);
    ::close(other);
  }

 private:
  static sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  int Bind() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = Loopback(0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot bind the loopback time server");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    return fd;
  }

  void Serve(int requests, int idleMilliseconds) {
    for (int served = 0; served < requests; ++served) {
      pollfd wait{socket_, POLLIN, 0};
      if (::poll(&wait, 1, idleMilliseconds) <= 0) return;
      sntp::Packet request{};
      socklen_t length = sizeof client_;
      const ssize_t n =
          ::recvfrom(socket_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client_), &length);
      if (n <= 0) return;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const Bytes answer = responder_(request);
      if (!answer.empty())
        ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&client_), length);
    }
  }

  std::uint16_t port_ = 0;
  int socket_;
  Responder responder_;
  sockaddr_in client_{};
  mutable std::mutex mutex_;
  std::vector<sntp::Packet> requests_;
  std::thread thread_;
};

}  // namespace engine::testing
