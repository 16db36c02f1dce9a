#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/tcp_stream.h"

namespace online {

// The blocking TCP client under the developer log: strings as a 7-bit variable-length UTF-8 byte count
// (low group first) and the bytes, 32-bit integers little-endian, single bytes; no other framing. Connecting
// waits at most a second, and every read and write is limited to a second, so a silent viewer cannot hold
// the main thread. Failures throw engine::net::SocketError.
class SocketClient {
 public:
  // The longest string accepted from the peer, and the most bytes its length may take.
  static constexpr std::size_t kMaxIncomingString = 64 * 1024;
  static constexpr int kMaxLengthBytes = 5;

  SocketClient(std::string host, int port) : _host(std::move(host)), _port(port) {}
  ~SocketClient() { Dispose(); }
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Throws SocketError("Failed to connect") when no connection is made within a second.
  bool Connect();
  bool Connected() const { return _tcpClient && _tcpClient->IsOpen(); }

  void WriteString(std::string_view text);
  void WriteInt32(std::int32_t value);
  void WriteByte(std::uint8_t value);
  // Writes go out as they are made; nothing is held back.
  void Flush() {}
  std::string ReadString();
  std::int32_t ReadInt32();
  std::uint8_t ReadByte();
  void Dispose();

  // The wire form of a string.
  static std::string EncodeString(std::string_view text);

 private:
  void Write(const void* data, std::size_t size);
  void Read(void* buffer, std::size_t size);

  std::string _host;
  int _port = 0;
  std::shared_ptr<engine::net::TcpStream> _tcpClient;
};

}  // namespace online
