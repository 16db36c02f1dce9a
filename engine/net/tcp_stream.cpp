/*
 * Opens a TCP connection by trying the resolved addresses in turn, then moves bytes over it and
 * turns failed reads and writes into SocketError. A stream's only state is the descriptor in fd_,
 * where -1 means closed; Read and Write load it on every pass and refuse a closed one. ConnectOne
 * must hand back a blocking descriptor, because the limits from SetTimeouts act on blocking calls.
 * WriteInt32 and ReadBytes go through Write and ReadExact, so partial transfers are handled in one
 * place.
 */
#include "engine/net/tcp_stream.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::net {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// The wait slice while connecting, so that a cancel request is seen soon.
constexpr int kConnectSliceMs = 50;

// Returns a connected, blocking descriptor, or -1 with the reason in `error`. Every failing exit
// after the socket is created closes it first, so the caller has nothing to clean up.
int ConnectOne(const addrinfo& address, std::chrono::milliseconds timeout, const std::atomic<bool>* cancel,
               std::string& error) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) {
    error = ErrorText(errno);
    return -1;
  }
  // Non-blocking only for the connect, so that the wait happens in poll, where the time limit and
  // `cancel` can be checked. The old flags are kept for switching back at the end.
  const int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int result = ::connect(fd, address.ai_addr, address.ai_addrlen);
  if (result != 0 && errno != EINPROGRESS) {
    error = ErrorText(errno);
    ::close(fd);
    return -1;
  }
  // A result of 0 means the connection is already up and there is nothing to wait for.
  if (result != 0) {
    auto left = timeout;
    for (;;) {
      if (cancel && cancel->load()) {
        error = "cancelled";
        ::close(fd);
        return -1;
      }
      if (left <= std::chrono::milliseconds::zero()) {
        error = "connect timed out";
        ::close(fd);
        return -1;
      }
      // The last slice is cut to what is left: 120 ms is waited as 50, 50 and 20. `cancel` is
      // looked at before each slice, so a request is noticed after about 50 ms at most.
      const auto slice = std::min<std::chrono::milliseconds>(left, std::chrono::milliseconds(kConnectSliceMs));
      pollfd p{fd, POLLOUT, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(slice.count()));
      if (ready < 0 && errno != EINTR) {
        error = ErrorText(errno);
        ::close(fd);
        return -1;
      }
      if (ready > 0) break;
      left -= slice;
    }
    // poll reports the socket ready for a refused connection as well as for a successful one. The
    // outcome is in SO_ERROR, not in errno.
    int socketError = 0;
    socklen_t length = sizeof socketError;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (socketError != 0) {
      error = ErrorText(socketError);
      ::close(fd);
      return -1;
    }
  }
  ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. Zero or less
// stays all zero, which the socket options take as no limit.
timeval ToTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  if (ms.count() > 0) {
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
  }
  return tv;
}

}  // namespace

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, std::uint16_t port,
                                              std::chrono::milliseconds timeout, const std::atomic<bool>* cancel) {
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are accepted; ConnectOne creates each socket with the family of
  // the address it is given.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    throw SocketError("Can't resolve " + host + ": " + ::gai_strerror(rc));
  }
  std::string error = "no address";
  int fd = -1;
  // Stops at the first address that connects. Each failure overwrites `error`, so the exception
  // below names the reason of the last address tried, or "no address" if the list was empty.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) fd = ConnectOne(*a, timeout, cancel, error);
  ::freeaddrinfo(found);
  if (fd < 0) throw SocketError("Can't connect to " + host + ":" + service + ": " + error);
  return std::unique_ptr<TcpStream>(new TcpStream(fd));
}

TcpStream::~TcpStream() { Close(); }

void TcpStream::SetNoDelay(bool on) {
  const int value = on ? 1 : 0;
  ::setsockopt(fd_.load(), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

void TcpStream::SetTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) {
  const timeval readTv = ToTimeval(read);
  const timeval writeTv = ToTimeval(write);
  ::setsockopt(fd_.load(), SOL_SOCKET, SO_RCVTIMEO, &readTv, sizeof readTv);
  ::setsockopt(fd_.load(), SOL_SOCKET, SO_SNDTIMEO, &writeTv, sizeof writeTv);
}

std::size_t TcpStream::Read(void* buffer, std::size_t size) {
  for (;;) {
    const int fd = fd_.load();
    if (fd < 0) throw SocketError("Read on a closed socket");
    const ssize_t n = ::recv(fd, buffer, size, 0);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal interrupted the call before any data arrived, so nothing is lost by asking again.
    if (errno == EINTR) continue;
    // On a blocking socket these codes mean that the limit set by SetTimeouts ran out.
    if (errno == EAGAIN || errno == EWOULDBLOCK) throw SocketError("Read timed out");
    throw SocketError("Read failed: " + ErrorText(errno));
  }
}

// recv may deliver less than asked, so the rest is requested until `size` is reached: for 8 bytes
// arriving as 5 and 3, the second Read asks for 3 at offset 5. A size of 0 returns true without
// touching the stream.
bool TcpStream::ReadExact(void* buffer, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::size_t n = Read(bytes + done, size - done);
    if (n == 0) {
      if (done == 0) return false;
      throw SocketError("The stream ended after " + std::to_string(done) + " of " + std::to_string(size) +
                        " bytes");
    }
    done += n;
  }
  return true;
}

void TcpStream::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    const int fd = fd_.load();
    if (fd < 0) throw SocketError("Write on a closed socket");
    // MSG_NOSIGNAL makes a write to a connection the peer has closed fail with an error code;
    // without it, SIGPIPE would by default end the process.
    const ssize_t n = ::send(fd, bytes + done, size - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) throw SocketError("Write timed out");
      throw SocketError("Write failed: " + ErrorText(errno));
    }
    // send may accept only part of the data; the next pass continues behind it.
    done += static_cast<std::size_t>(n);
  }
}

// Leaves the descriptor open and fd_ unchanged, so IsOpen stays true until Close.
void TcpStream::Shutdown() {
  const int fd = fd_.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void TcpStream::Close() {
  // The exchange takes the descriptor out in one step, so a second Close, such as the
  // destructor's, finds -1 and does nothing.
  const int fd = fd_.exchange(-1);
  if (fd >= 0) ::close(fd);
}

void BinaryWriter::WriteInt32(std::int32_t value) {
  // Shifting the unsigned value gives the same byte order on every host: 258 is sent as 2, 1, 0,
  // 0.
  const auto u = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  stream_->Write(bytes, sizeof bytes);
}

void BinaryReader::ReadBytes(void* buffer, std::size_t size) {
  if (size == 0) return;
  if (!stream_->ReadExact(buffer, size)) throw SocketError("The stream ended");
}

std::int32_t BinaryReader::DecodeInt32(const std::uint8_t* bytes) {
  // Each byte is widened before its shift, since a byte promoted to int could be shifted into the
  // sign bit. FE FF FF FF gives 0xFFFFFFFE, which is -2.
  const std::uint32_t u = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                          (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(u);
}

}  // namespace engine::net
