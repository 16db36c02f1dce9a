#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/server_records.h"
#include "engine/net/tcp_stream.h"
#include "online/tasks/package_codec.h"

namespace online::testing {

// A client that speaks the wire form directly to a loopback server, one request and its reply at a time.
class WireClient {
 public:
  explicit WireClient(std::uint16_t port)
      : stream_(engine::net::TcpStream::Connect("127.0.0.1", port, std::chrono::milliseconds(2000))),
        writer_(stream_),
        reader_(stream_) {
    stream_->SetTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(2000));
  }
  // The reply, or an empty package when the connection closed instead.
  app::Package Send(app::PackageType type, std::string userId, std::vector<app::Json> data = {}) {
    app::Package request;
    request.PackageType = type;
    request.UserId = std::move(userId);
    request.Data = std::move(data);
    PackageCodec::WriteFrame(writer_, request);
    return PackageCodec::ReadFrame(reader_).value_or(app::Package{});
  }
  void SendRaw(const std::vector<std::uint8_t>& bytes) { writer_.WriteBytes(bytes.data(), bytes.size()); }
  std::optional<app::Package> Read() { return PackageCodec::ReadFrame(reader_); }

 private:
  std::shared_ptr<engine::net::TcpStream> stream_;
  engine::net::BinaryWriter writer_;
  engine::net::BinaryReader reader_;
};

}  // namespace online::testing
