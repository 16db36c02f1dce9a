/*
 * Checks the SNTP timestamp codec on its own, then the whole query against a small server on the
 * loopback interface. Each server is given a function that turns the received request into the
 * answer, so a test decides what the client gets to see. A query yields either milliseconds since
 * 1900 or an error text, and the tests check that text to be sure the failure had the intended
 * cause.
 */
#include "engine/sntp_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "engine/loopback_sntp_server.h"

namespace engine::testing {
namespace {

using Bytes = LoopbackSntpServer::Bytes;

SntpRequest Loopback(const LoopbackSntpServer& server) {
  SntpRequest request;
  request.host = "127.0.0.1";
  request.port = server.Port();
  return request;
}

// A timestamp is 32 bits of seconds and 32 bits of fraction, so the milliseconds are seconds *
// 1000 + fraction * 1000 / 2^32, cut. 0x00418937 is 4294967, and a thousand times that falls just
// short of 2^32, giving 0; one more gives 1. The largest seconds value needs a 64-bit result.
TEST(SntpCodecTest, TransmitTimeInMillisecondsSince1900) {
  struct Case {
    std::uint32_t seconds, fraction;
    std::uint64_t milliseconds;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1, 0x8000'0000u, 1500},
      {1, 0xFFFF'FFFFu, 1999},  // the fraction's milliseconds are cut, not rounded
      {0, 0x0041'8937u, 0},     // just under 1 ms
      {0, 0x0041'8938u, 1},
      {3'913'056'000u, 0x4000'0000u, 3'913'056'000'250ull},  // 2024-01-01 00:00:00.25
      {0xFFFF'FFFFu, 0, 4'294'967'295'000ull},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sntp::ToMilliseconds(LoopbackSntpServer::Timestamp(c.seconds, c.fraction)), c.milliseconds)
        << c.seconds << " s + " << c.fraction;
}

TEST(SntpCodecTest, TimestampsAreBigEndian) {
  sntp::Packet packet{};
  sntp::WriteTimestamp(packet, sntp::kTransmitOffset, 0x0102'0304'0506'0708ull);
  // The value's bytes count up from 1, so the most significant one must come first in the packet.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(packet[sntp::kTransmitOffset + i], i + 1);
  EXPECT_EQ(sntp::ReadTimestamp(packet, sntp::kTransmitOffset), 0x0102'0304'0506'0708ull);
  EXPECT_EQ(sntp::ReadTimestamp(packet, sntp::kOriginateOffset), 0u);
}

TEST(SntpClientTest, SendsAClientRequestAndReadsTheServersTransmitTime) {
  LoopbackSntpServer server([](const sntp::Packet& request) {
    return LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(3'913'056'000u, 0x8000'0000u));
  });
  const SntpResult result = QuerySntp(Loopback(server));
  server.Join();

  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(*result.milliseconds, 3'913'056'000'500ull);
  ASSERT_EQ(server.Requests().size(), 1u);
  const sntp::Packet request = server.Requests()[0];
  // The low three bits of 0x1B are 3, the client mode.
  EXPECT_EQ(request[0], 0x1B);
  EXPECT_NE(sntp::ReadTimestamp(request, sntp::kTransmitOffset), 0u) << "the stamp the answer must echo";
  for (std::size_t i = 1; i < sntp::kTransmitOffset; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
}

TEST(SntpClientTest, RefusesAnswersThatCannotBeTakenForTheTime) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* error;
  };
  // Each case spoils one thing in an otherwise valid answer, so the error can come from nothing
  // else. 0xDC keeps server mode, 4, in its low three bits and sets the two leap bits, so the mode
  // check passes and the alarm is what gets reported.
  const Case cases[] = {
      {"client mode", [](Bytes& a) { a[0] = 0x1B; }, "not in server mode (mode 3)"},
      {"kiss of death", [](Bytes& a) { a[1] = 0, a[12] = 'R', a[13] = 'A', a[14] = 'T', a[15] = 'E'; },
       "server refused the request (kiss code RATE)"},
      {"stratum 16", [](Bytes& a) { a[1] = 16; }, "not synchronised (stratum 16)"},
      {"leap alarm", [](Bytes& a) { a[0] = 0xDC; }, "not synchronised (alarm)"},
      {"another request's answer", [](Bytes& a) { a[sntp::kOriginateOffset + 7] ^= 1; },
       "does not match the request"},
      {"no transmit time", [](Bytes& a) { std::fill(a.begin() + sntp::kTransmitOffset, a.end(), 0); },
       "no transmit time"},
      {"short", [](Bytes& a) { a.resize(20); }, "answer too short (20 bytes)"},
  };
  for (const Case& c : cases) {
    LoopbackSntpServer server([&](const sntp::Packet& request) {
      Bytes answer = LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(3'913'056'000u));
      c.spoil(answer);
      return answer;
    });
    const SntpResult result = QuerySntp(Loopback(server));
    EXPECT_FALSE(result.milliseconds.has_value()) << c.name;
    EXPECT_THAT(result.error, ::testing::HasSubstr(c.error)) << c.name;
  }
}

TEST(SntpClientTest, IgnoresDatagramsFromAnyOtherAddressThanTheOneAsked) {
  LoopbackSntpServer* self = nullptr;
  LoopbackSntpServer server([&](const sntp::Packet& request) {
    // This answer echoes the request's stamp correctly and is sent first, so only its sender's
    // address gives it away. Accepting it would yield 1'000'000 ms.
    self->SendFromElsewhere(LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(1'000)));
    return LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(2'000));
  });
  // The handler needs the server it belongs to, so the pointer must be set before the query sends
  // anything.
  self = &server;
  const SntpResult result = QuerySntp(Loopback(server));
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(*result.milliseconds, 2'000'000u);
}

TEST(SntpClientTest, AClosedPortAndAnEmptyHostFailWithTheirReason) {
  SntpRequest closed;
  closed.host = "127.0.0.1";
  closed.port = LoopbackSntpServer::ClosedPort();
  const SntpResult refused = QuerySntp(closed);
  EXPECT_FALSE(refused);
  // UDP has no handshake, so a closed port shows itself only when the client tries to receive.
  EXPECT_THAT(refused.error, ::testing::HasSubstr("cannot receive the answer: Connection refused"));

  const SntpResult empty = QuerySntp(SntpRequest{});
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.error, "no network time host");
}

TEST(SntpClientTest, AStopRequestEndsTheWaitForAnAnswer) {
  std::promise<void> asked;
  LoopbackSntpServer server([&](const sntp::Packet&) {
    asked.set_value();
    return Bytes{};
  });
  SntpRequest request = Loopback(server);
  // Far longer than the test may run, so that only the stop request can end the wait.
  request.receiveTimeout = std::chrono::minutes(10);
  SntpResult result;
  std::jthread client([&](std::stop_token stop) { result = QuerySntp(request, stop); });
  // Stops the client only after its request has arrived. If that fails, the jthread's destructor
  // still requests the stop and joins.
  ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  client.request_stop();
  // The client thread writes result, so it must be joined before result is read.
  client.join();
  EXPECT_EQ(result.error, "cancelled");
}

}  // namespace
}  // namespace engine::testing
