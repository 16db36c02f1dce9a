#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine::net {

// A failed, timed-out or cut socket operation.
class SocketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A connected TCP client over POSIX sockets with blocking, time-limited reads and writes. One thread uses
// it at a time, except Shutdown, which any thread may call to end a blocked read or write at once.
class TcpStream {
 public:
  // Resolves the host and connects within `timeout`. `cancel`, when given, is checked while waiting and
  // ends the attempt early. Throws SocketError.
  static std::unique_ptr<TcpStream> Connect(const std::string& host, std::uint16_t port,
                                            std::chrono::milliseconds timeout,
                                            const std::atomic<bool>* cancel = nullptr);

  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  void SetNoDelay(bool on);
  // Zero or less: no limit.
  void SetTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write);

  // Reads up to `size` bytes; 0 when the peer closed the stream. Throws SocketError on failure or time-out.
  std::size_t Read(void* buffer, std::size_t size);
  // Reads exactly `size` bytes. False when the peer closed the stream before the first byte; a close
  // part-way, a failure or a time-out throws SocketError.
  bool ReadExact(void* buffer, std::size_t size);
  // Writes every byte or throws SocketError.
  void Write(const void* data, std::size_t size);

  // Ends both directions; blocked and later calls fail. Thread-safe.
  void Shutdown();
  void Close();
  bool IsOpen() const { return fd_.load() >= 0; }

 private:
  explicit TcpStream(int fd) : fd_(fd) {}
  std::atomic<int> fd_;
};

// Little-endian primitives over a stream.
class BinaryWriter {
 public:
  explicit BinaryWriter(std::shared_ptr<TcpStream> stream) : stream_(std::move(stream)) {}
  void WriteBytes(const void* data, std::size_t size) { stream_->Write(data, size); }
  void WriteInt32(std::int32_t value);

 private:
  std::shared_ptr<TcpStream> stream_;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::shared_ptr<TcpStream> stream) : stream_(std::move(stream)) {}
  // See TcpStream::ReadExact.
  bool TryReadBytes(void* buffer, std::size_t size) { return stream_->ReadExact(buffer, size); }
  // Throws SocketError also when the stream ends first.
  void ReadBytes(void* buffer, std::size_t size);

  static std::int32_t DecodeInt32(const std::uint8_t* bytes);

 private:
  std::shared_ptr<TcpStream> stream_;
};

}  // namespace engine::net
