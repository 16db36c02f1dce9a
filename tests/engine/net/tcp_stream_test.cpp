/*
 * Runs the stream over real loopback connections against a small server whose handler plays the
 * peer: echoing, closing early or staying silent. Reads have three outcomes to tell apart: full
 * data gives true, an end before the first byte gives false, and an end part way or a timeout
 * throws SocketError. In each test the server is declared before the stream, so the client side
 * closes first and a waiting handler can return.
 */
#include "engine/net/tcp_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/loopback_tcp_server.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackTcpServer;

// The time limits turn a stuck read or write into a failure instead of a hang.
std::unique_ptr<TcpStream> ConnectTo(const LoopbackTcpServer& server) {
  auto stream = TcpStream::Connect("127.0.0.1", server.Port(), 5000ms);
  stream->SetNoDelay(true);
  stream->SetTimeouts(10000ms, 10000ms);
  return stream;
}

TEST(TcpStreamTest, WritesAndReadsBackWhatAnEchoServerReturns) {
  LoopbackTcpServer server([](LoopbackTcpServer::Connection& c) {
    std::uint8_t buffer[5];
    if (c.ReadExact(buffer, sizeof buffer)) c.Write(buffer, sizeof buffer);
  });
  auto stream = ConnectTo(server);
  // The empty deleter leaves ownership with the unique_ptr; the writer only borrows the stream and
  // must not outlive it.
  BinaryWriter writer(std::shared_ptr<TcpStream>(stream.get(), [](TcpStream*) {}));
  writer.WriteInt32(-2);
  writer.WriteBytes("x", 1);
  std::uint8_t back[5];
  ASSERT_TRUE(stream->ReadExact(back, sizeof back));
  EXPECT_EQ(BinaryReader::DecodeInt32(back), -2);
  // The integer goes out low byte first: -2 is FE FF FF FF, so the character follows at index 4.
  EXPECT_EQ(back[0], 0xFE);
  EXPECT_EQ(back[4], 'x');
}

TEST(TcpStreamTest, TellsACleanEndFromAnEndPartWay) {
  LoopbackTcpServer server([](LoopbackTcpServer::Connection& c) {
    std::uint8_t which;
    if (!c.ReadExact(&which, 1)) return;
    // 0: close at once; 1: send two bytes of the four asked for, then close.
    if (which == 1) c.Write("ab", 2);
  });
  {
    auto stream = ConnectTo(server);
    const std::uint8_t closeAtOnce = 0;
    stream->Write(&closeAtOnce, 1);
    std::uint8_t buffer[4];
    EXPECT_FALSE(stream->ReadExact(buffer, sizeof buffer));
  }
  {
    auto stream = ConnectTo(server);
    const std::uint8_t partWay = 1;
    stream->Write(&partWay, 1);
    std::uint8_t buffer[4];
    EXPECT_THROW(stream->ReadExact(buffer, sizeof buffer), SocketError);
  }
}

TEST(TcpStreamTest, AReadThatGetsNothingTimesOut) {
  LoopbackTcpServer server([](LoopbackTcpServer::Connection& c) { c.WaitForClose(); });
  auto stream = TcpStream::Connect("127.0.0.1", server.Port(), 5000ms);
  stream->SetTimeouts(50ms, 50ms);
  std::uint8_t buffer[1];
  // The peer neither sends nor closes, so only the 50 ms limit can end this read.
  EXPECT_THROW(stream->ReadExact(buffer, 1), SocketError);
}

TEST(TcpStreamTest, ConnectingWhereNothingListensFails) {
  EXPECT_THROW(TcpStream::Connect("127.0.0.1", LoopbackTcpServer::ClosedPort(), 2000ms), SocketError);
}

TEST(TcpStreamTest, ShutdownFromAnotherThreadEndsABlockedRead) {
  LoopbackTcpServer server([](LoopbackTcpServer::Connection& c) { c.WaitForClose(); });
  auto stream = ConnectTo(server);
  bool ended = false;
  std::thread reader([&] {
    std::uint8_t buffer[1];
    try {
      // A shutdown may surface as a clean end or as an error; both count. The flag is read only
      // after the join.
      ended = !stream->ReadExact(buffer, 1);
    } catch (const SocketError&) {
      ended = true;
    }
  });
  stream->Shutdown();
  reader.join();
  EXPECT_TRUE(ended);
  EXPECT_THROW(stream->Write("x", 1), SocketError);
}

}  // namespace
}  // namespace engine::net
