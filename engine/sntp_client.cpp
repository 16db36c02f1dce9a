/*
 * Asks a network time host for the time with one UDP datagram and turns the reply into
 * milliseconds. QuerySntp resolves the host, connects a socket and sends a packet stamped with a
 * random number, then polls the socket together with an eventfd that a stop request writes to. The
 * first full datagram goes through CheckAnswer, and its transmit time becomes the result.
 */
#include "engine/sntp_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

namespace engine {

namespace sntp {

std::uint64_t ReadTimestamp(const Packet& packet, std::size_t offset) {
  std::uint64_t value = 0;
  // Shifting makes the result independent of the host's byte order. The caller keeps offset + 7
  // inside the packet; offset 40 reads bytes 40 to 47.
  for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | packet[offset + i];
  return value;
}

void WriteTimestamp(Packet& packet, std::size_t offset, std::uint64_t timestamp) {
  for (std::size_t i = 0; i < 8; ++i) packet[offset + i] = static_cast<std::uint8_t>(timestamp >> (56 - 8 * i));
}

std::uint64_t ToMilliseconds(std::uint64_t timestamp) {
  const std::uint64_t seconds = timestamp >> 32;
  const std::uint64_t fraction = timestamp & 0xFFFF'FFFFu;
  // The fraction is below 2^32, so the product fits in 64 bits. A fraction of 0x80000000, half a
  // second, gives 500; the remainder is cut off.
  return seconds * 1000 + ((fraction * 1000) >> 32);
}

}  // namespace sntp

namespace {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Swapping hands the old descriptor to the source, whose destructor closes it. An empty target
  // leaves the source with -1, so nothing is closed.
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

std::string ErrorText(int error) {
  char buffer[256];
  // The GNU strerror_r: thread-safe, returns a pointer that may or may not be the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

timeval ToTimeval(std::chrono::milliseconds ms) {
  // A zero SO_SNDTIMEO means no timeout at all, so zero and negative values become 1 ms. 1500 ms
  // gives 1 s and 500000 µs.
  const auto count = ms.count() > 0 ? ms.count() : 1;
  return timeval{static_cast<time_t>(count / 1000), static_cast<suseconds_t>(count % 1000 * 1000)};
}

std::uint64_t RandomStamp() {
  std::random_device device;
  // Zero is drawn again, since it would match an answer whose originate field was left blank.
  std::uint64_t stamp = 0;
  while (stamp == 0) stamp = (static_cast<std::uint64_t>(device()) << 32) | device();
  return stamp;
}

// Why an answer cannot be taken for the time, or empty when it can.
std::string CheckAnswer(const sntp::Packet& answer, std::uint64_t sentStamp) {
  // The first byte holds leap in its top two bits, version in the next three and mode in the low
  // three: 0x24 gives leap 0, mode 4.
  const int leap = answer[0] >> 6;
  const int mode = answer[0] & 7;
  const int stratum = answer[1];
  if (mode != sntp::kModeServer) return "answer is not in server mode (mode " + std::to_string(mode) + ")";
  // Stratum 0 carries a four-character code in bytes 12 to 15; unprintable bytes become '?' so the
  // error text stays readable.
  if (stratum == 0) {
    std::string code;
    for (std::size_t i = 12; i < 16; ++i) code += (answer[i] >= 0x20 && answer[i] < 0x7F) ? char(answer[i]) : '?';
    return "server refused the request (kiss code " + code + ")";
  }
  if (stratum > 15) return "server is not synchronised (stratum " + std::to_string(stratum) + ")";
  if (leap == sntp::kLeapAlarm) return "server is not synchronised (alarm)";
  if (sntp::ReadTimestamp(answer, sntp::kOriginateOffset) != sentStamp)
    return "answer does not match the request";
  if (sntp::ReadTimestamp(answer, sntp::kTransmitOffset) == 0) return "answer has no transmit time";
  return {};
}

}  // namespace

SntpResult QuerySntp(const SntpRequest& request, std::stop_token stop) {
  SntpResult result;
  // Every call comes before `milliseconds` is set, so the returned copy tests false.
  auto fail = [&result](std::string error) {
    result.error = std::move(error);
    return result;
  };
  if (request.host.empty()) return fail("no network time host");

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(request.port);
  if (const int rc = ::getaddrinfo(request.host.c_str(), port.c_str(), &hints, &found); rc != 0)
    return fail("cannot resolve " + request.host + ": " + ::gai_strerror(rc));
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

  // A connected socket: the kernel drops datagrams from any other address and port.
  FileDescriptor socket;
  std::string connectError = "no address for " + request.host;
  // Connecting a UDP socket sends nothing, so success means a usable route, not a listening
  // server. A candidate that fails is closed at the end of its turn.
  for (const addrinfo* a = addresses.get(); a && !socket.IsOpen(); a = a->ai_next) {
    FileDescriptor candidate(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
    if (!candidate.IsOpen() || ::connect(candidate.Get(), a->ai_addr, a->ai_addrlen) != 0) {
      connectError = "cannot reach " + request.host + ": " + ErrorText(errno);
      continue;
    }
    socket = std::move(candidate);
  }
  if (!socket.IsOpen()) return fail(connectError);

  const timeval sendTimeout = ToTimeval(request.sendTimeout);
  ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);

  FileDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake.IsOpen()) return fail("cannot wait: " + ErrorText(errno));
  // Declared after `wake`, so it is destroyed first: its destructor waits for a callback running
  // on another thread, which keeps the descriptor open during the write.
  std::stop_callback onStop(stop, [fd = wake.Get()] {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
  });
  if (stop.stop_requested()) return fail("cancelled");

  sntp::Packet packet{};
  packet[0] = sntp::kClientFirstByte;
  const std::uint64_t stamp = RandomStamp();
  sntp::WriteTimestamp(packet, sntp::kTransmitOffset, stamp);
  if (::send(socket.Get(), packet.data(), packet.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(packet.size()))
    return fail("cannot send the request: " + ErrorText(errno));

  // One fixed deadline for the whole wait, so interrupted polls cannot lengthen it.
  const auto deadline = std::chrono::steady_clock::now() + request.receiveTimeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return fail("no answer within " + std::to_string(request.receiveTimeout.count()) + " ms");
    pollfd waits[2] = {{socket.Get(), POLLIN, 0}, {wake.Get(), POLLIN, 0}};
    const int ready = ::poll(waits, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return fail("cannot wait: " + ErrorText(errno));
    // Go round again and let the deadline test above produce the timeout error.
    if (ready == 0) continue;
    // Tested before the socket, so a stop request wins when both are ready.
    if (waits[1].revents != 0) return fail("cancelled");

    sntp::Packet answer{};
    const ssize_t received = ::recv(socket.Get(), answer.data(), answer.size(), 0);
    if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (received < 0) return fail("cannot receive the answer: " + ErrorText(errno));
    // recv cuts a longer datagram to 48 bytes, so only shorter ones are refused here.
    if (received < static_cast<ssize_t>(answer.size()))
      return fail("answer too short (" + std::to_string(received) + " bytes)");
    if (std::string refused = CheckAnswer(answer, stamp); !refused.empty()) return fail(std::move(refused));
    result.milliseconds = sntp::ToMilliseconds(sntp::ReadTimestamp(answer, sntp::kTransmitOffset));
    return result;
  }
}

}  // namespace engine
