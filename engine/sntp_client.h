#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace engine {

// The client side of the simple network time protocol over UDP: one request, one answer.
namespace sntp {

constexpr std::size_t kPacketSize = 48;
using Packet = std::array<std::uint8_t, kPacketSize>;

// Byte offsets of the 64-bit timestamps (32 bits of seconds since 1900-01-01 00:00 UTC, then 32 bits of
// fraction, big-endian).
constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kReceiveOffset = 32;
constexpr std::size_t kTransmitOffset = 40;

// Leap indicator 0, version 3, mode 3 (client).
constexpr std::uint8_t kClientFirstByte = 0x1B;
constexpr std::uint8_t kModeServer = 4;
constexpr std::uint8_t kLeapAlarm = 3;

std::uint64_t ReadTimestamp(const Packet& packet, std::size_t offset);
void WriteTimestamp(Packet& packet, std::size_t offset, std::uint64_t timestamp);
// seconds × 1000 + (fraction × 1000) / 2^32.
std::uint64_t ToMilliseconds(std::uint64_t timestamp);

}  // namespace sntp

struct SntpRequest {
  std::string host;
  std::uint16_t port = 123;
  std::chrono::milliseconds sendTimeout{5000};
  std::chrono::milliseconds receiveTimeout{5000};
};

struct SntpResult {
  // The server's transmit time in milliseconds since 1900-01-01 00:00 UTC; absent on failure.
  std::optional<std::uint64_t> milliseconds;
  std::string error;
  explicit operator bool() const { return milliseconds.has_value(); }
};

// Resolves the host, sends a 48-byte client request and waits for the answer. The request carries a random
// transmit stamp; an answer counts only when it comes from the address asked, is a server answer from a
// synchronised server (stratum 1 to 15, no alarm), and echoes that stamp as its originate stamp, so that a
// forged or stray datagram cannot pass for the time. A stop request ends the wait at once. Any thread; the
// function touches nothing but its own socket.
SntpResult QuerySntp(const SntpRequest& request, std::stop_token stop = {});

}  // namespace engine
