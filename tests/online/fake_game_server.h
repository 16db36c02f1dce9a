#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/state/server_records.h"
#include "engine/engine.h"
#include "engine/net/loopback_tcp_server.h"
#include "online/tasks/package_codec.h"

namespace online::testing {

// A game server on 127.0.0.1: reads one BSON package per request and answers with what the script gives
// (Success with empty data when the script has no answer). Records every request it read.
class FakeGameServer {
 public:
  // The raw bytes to answer with; nothing closes the connection without an answer.
  using Script = std::function<std::optional<std::vector<std::uint8_t>>(const app::Package& request, int index)>;

  FakeGameServer() : FakeGameServer(Script{}) {}
  explicit FakeGameServer(Script script)
      : script_(std::move(script)), server_([this](testing_support::LoopbackTcpServer::Connection& c) { Serve(c); }) {}

  static std::vector<std::uint8_t> Reply(app::PackageType type, std::vector<app::Json> data = {}) {
    app::Package reply;
    reply.PackageType = type;
    reply.Data = std::move(data);
    return PackageCodec::Encode(reply);
  }

  std::uint16_t Port() const { return server_.Port(); }
  int Connections() const { return server_.Accepted(); }

  std::vector<app::Package> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The requests of one type, in order.
  std::vector<app::Package> Requests(app::PackageType type) const {
    std::vector<app::Package> found;
    for (auto& r : Requests())
      if (r.PackageType == type) found.push_back(r);
    return found;
  }

 private:
  void Serve(testing_support::LoopbackTcpServer::Connection& c) {
    for (;;) {
      std::uint8_t header[4];
      if (!c.ReadExact(header, 4)) return;
      const auto length = static_cast<std::size_t>(engine::net::BinaryReader::DecodeInt32(header));
      std::vector<std::uint8_t> document(length);
      std::copy(header, header + 4, document.begin());
      if (length < 5 || !c.ReadExact(document.data() + 4, length - 4)) return;
      const app::Package request = PackageCodec::Decode(document);
      int index;
      {
        std::lock_guard lock(mutex_);
        index = static_cast<int>(requests_.size());
        requests_.push_back(request);
      }
      std::optional<std::vector<std::uint8_t>> answer =
          script_ ? script_(request, index) : std::optional(Reply(app::PackageType::Success));
      if (!answer) return;
      c.Write(*answer);
    }
  }

  Script script_;
  mutable std::mutex mutex_;
  std::vector<app::Package> requests_;
  testing_support::LoopbackTcpServer server_;
};

// Steps frames until `done` holds, for at most 10 s of real time; the worker thread's results reach the main
// thread only through frames.
template <class Pred>
bool StepUntil(engine::Engine& engine, Pred done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace online::testing
