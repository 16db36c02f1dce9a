/*
 * Puts strings, integers and bytes on a TCP stream and takes them off again. The public writers
 * build the wire bytes and pass them to Write, and the readers fetch exact byte counts through
 * Read. Both need the stream that Connect opens and throw "Not connected" before that or after
 * Dispose. The format carries no type marks, so the two ends must agree on the order of values.
 */
#include "online/netlog/socket_client.h"

#include <chrono>

#include "engine/log.h"

namespace online {
namespace {

constexpr std::chrono::milliseconds kSocketLimit{1000};

}  // namespace

bool SocketClient::Connect() {
  engine::Log::Info("Connecting...");
  engine::Log::Info("Address: " + _host + ":" + std::to_string(_port));
  // Checked before the narrowing cast below, which would otherwise wrap: 70000 would become port
  // 4464.
  if (_port <= 0 || _port > 65535) throw engine::net::SocketError("Failed to connect");
  try {
    _tcpClient = engine::net::TcpStream::Connect(_host, static_cast<std::uint16_t>(_port), kSocketLimit);
  } catch (const engine::net::SocketError&) {
    throw engine::net::SocketError("Failed to connect");
  }
  _tcpClient->SetTimeouts(kSocketLimit, kSocketLimit);
  engine::Log::Info("Connection succeeded");
  return true;
}

std::string SocketClient::EncodeString(std::string_view text) {
  std::string out;
  std::uint64_t length = text.size();
  // Seven bits per byte, with the high bit set while more follow. Length 300 gives 0xAC (44 plus
  // the high bit), then 0x02. The do-while makes an empty string send one zero byte rather than
  // nothing.
  do {
    auto group = static_cast<std::uint8_t>(length & 0x7f);
    length >>= 7;
    if (length != 0) group |= 0x80;
    out.push_back(static_cast<char>(group));
  } while (length != 0);
  out.append(text);
  return out;
}

void SocketClient::Write(const void* data, std::size_t size) {
  if (!_tcpClient) throw engine::net::SocketError("Not connected");
  try {
    _tcpClient->Write(data, size);
  } catch (const engine::net::SocketError& failure) {
    // Logged here and thrown on, so the caller still decides what a failed write means.
    engine::Log::Warning(failure.what());
    engine::Log::Warning(std::string("Connected: ") + (Connected() ? "True" : "False"));
    throw;
  }
}

void SocketClient::WriteString(std::string_view text) {
  const std::string wire = EncodeString(text);
  Write(wire.data(), wire.size());
}

void SocketClient::WriteInt32(std::int32_t value) {
  // The unsigned copy gives the shifts plain bit patterns for negative values: -2 goes out as FE
  // FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  Write(bytes, sizeof bytes);
}

void SocketClient::WriteByte(std::uint8_t value) { Write(&value, 1); }

void SocketClient::Read(void* buffer, std::size_t size) {
  if (!_tcpClient) throw engine::net::SocketError("Not connected");
  // A stream that ends early becomes an exception, so a caller that gets past Read has a
  // completely filled buffer.
  if (!_tcpClient->ReadExact(buffer, size)) throw engine::net::SocketError("The connection was closed");
}

std::string SocketClient::ReadString() {
  std::uint64_t length = 0;
  for (int i = 0;; ++i) {
    // Stops a length whose fifth byte still has the high bit set, before a sixth is read. Five
    // groups make at most 35 bits, which fit the 64-bit total.
    if (i == kMaxLengthBytes) throw engine::net::SocketError("A string length longer than 5 bytes");
    const std::uint8_t group = ReadByte();
    // The reverse of EncodeString: 0xAC, 0x02 gives 44 + (2 << 7) = 300.
    length |= static_cast<std::uint64_t>(group & 0x7f) << (7 * i);
    if ((group & 0x80) == 0) break;
  }
  // Tested before the allocation, so a huge announced length costs no memory.
  if (length > kMaxIncomingString) throw engine::net::SocketError("A string longer than 64 KiB");
  std::string text(static_cast<std::size_t>(length), '\0');
  if (length > 0) Read(text.data(), text.size());
  return text;
}

std::int32_t SocketClient::ReadInt32() {
  std::uint8_t bytes[4];
  Read(bytes, sizeof bytes);
  return engine::net::BinaryReader::DecodeInt32(bytes);
}

std::uint8_t SocketClient::ReadByte() {
  std::uint8_t value = 0;
  Read(&value, 1);
  return value;
}

void SocketClient::Dispose() {
  // Makes repeated calls harmless; the destructor calls this again after an explicit Dispose.
  if (!_tcpClient) return;
  _tcpClient->Close();
  _tcpClient.reset();
}

}  // namespace online
