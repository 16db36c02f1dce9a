// The developer log forwarder against a loopback log viewer: the wire form, the greeting and its answer,
// the lines sent once a frame, and every way the viewer can fail the game without stopping it.

#include <gtest/gtest.h>

#include <condition_variable>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/build_info.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/system_info.h"
#include "engine/templates.h"
#include "online/netlog/net_logger.h"
#include "online/netlog/socket_client.h"
#include "tests/engine/net/loopback_tcp_server.h"

namespace online {
namespace {

using Strings = std::vector<std::string>;
using testing_support::LoopbackTcpServer;

// What the viewer received, handed from its thread to the test.
struct Received {
  // Guards the three fields below, which the viewer's thread writes while the test's thread waits
  // on them.
  std::mutex mutex;
  // Notified after each change; the waiters recheck their own condition, so a wake-up meant for
  // another change does no harm.
  std::condition_variable changed;
  Strings greeting;
  Strings lines;
  bool closed = false;

  void Greeting(Strings g) {
    std::lock_guard lock(mutex);
    greeting = std::move(g);
    changed.notify_all();
  }
  void Line(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
    changed.notify_all();
  }
  void Closed() {
    std::lock_guard lock(mutex);
    closed = true;
    changed.notify_all();
  }
  // Waits (never beyond 10 s) until the viewer has this many lines.
  Strings WaitForLines(std::size_t count) {
    // On a timeout this returns whatever has arrived, so a missing line shows up as a failed
    // comparison rather than a hung test. The result is a copy made under the lock.
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return lines.size() >= count; });
    return lines;
  }
  Strings WaitForGreeting() {
    std::unique_lock lock(mutex);
    // `closed` ends the wait as well, so a viewer that got no greeting at all does not cost the
    // full ten seconds.
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return !greeting.empty() || closed; });
    return greeting;
  }
};

// Reads a length sent in groups of seven bits, lowest group first, then that many bytes. For the
// bytes c8 01 the first group gives 72 and the second adds 1 shifted by 7, or 128, for a length of
// 200. It returns false when the connection ends early, which is what stops the viewer's loops.
bool ReadWireString(LoopbackTcpServer::Connection& c, std::string& out) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    std::uint8_t group = 0;
    if (!c.ReadExact(&group, 1)) return false;
    length |= static_cast<std::size_t>(group & 0x7f) << shift;
    // A clear top bit marks the last group of the length.
    if ((group & 0x80) == 0) break;
  }
  out.assign(length, '\0');
  // An empty string has no bytes after its length, so nothing more is read.
  return length == 0 || c.ReadExact(out.data(), length);
}

// A viewer that reads the greeting, sends `answer` as raw bytes (none: it never answers), then collects
// lines until the game closes the connection, or returns at once when `hangUpAfterGreeting`.
LoopbackTcpServer::Handler Viewer(Received& received, std::optional<std::string> answer,
                                  bool hangUpAfterGreeting = false) {
  // `received` is captured by reference and used on the viewer's thread, so it must outlive the
  // server; the tests declare it before the server or use the fixture's member. The answer is
  // copied.
  return [&received, answer, hangUpAfterGreeting](LoopbackTcpServer::Connection& c) {
    Strings greeting;
    std::string text;
    // The greeting is eight strings. The loop stops early if the game hangs up, and a short
    // greeting then fails the comparison.
    for (int i = 0; i < 8 && ReadWireString(c, text); ++i) greeting.push_back(text);
    received.Greeting(greeting);
    if (!answer) {
      // Silent until the game gives up and closes.
      std::uint8_t byte;
      c.ReadExact(&byte, 1);
      received.Closed();
      return;
    }
    c.Write(answer->data(), answer->size());
    if (hangUpAfterGreeting) return;
    while (ReadWireString(c, text)) received.Line(text);
    received.Closed();
  };
}

class NetLoggerTest : public ::testing::Test {
 protected:
  // The type must be registered before Make, whose template names the component by text. The
  // bundle values are static state and reappear in the greeting.
  void SetUp() override {
    engine::ComponentRegistry::Register<NetLogger>("NetLogger");
    core::BuildInfo::SetBundleIdentifier("com.example.glimmer");
    core::BuildInfo::SetBundleVersion("1.2.3");
  }
  // A NetLogger made as a debug scene would hold it.
  NetLogger* Make(int port, bool sendCallStack = true) {
    nlohmann::json fields = {{"_host", "127.0.0.1"}, {"_port", port}, {"_sendCallStack", sendCallStack}};
    // Goes through a template so the fields are set from JSON, as they would be from a scene. If
    // parsing, instantiation or the component lookup fails, Make returns null, which the tests
    // check first.
    auto prefab = engine::Template::FromJson(
        {{"root", {{"name", "NetLog"}, {"components", {{{"type", "NetLogger"}, {"fields", fields}}}}}}}, "NetLog");
    engine::Node* node = prefab ? engine::Instantiate(*prefab) : nullptr;
    return node ? node->GetComponent<NetLogger>() : nullptr;
  }
  Strings Warnings() { return log.Messages(engine::LogLevel::Warning); }

  // Declared before the engine, so it is capturing before the engine exists and until after it is
  // gone.
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  Received received;
};

// Lengths up to 127 fit one byte. 128 becomes 80 01: seven zero bits with the continue bit set,
// then a 1 worth 128. 16384 is 2 to the 14th and so needs a third byte.
TEST(SocketClientTest, AStringIsItsVariableLengthByteCountThenItsBytes) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {{0, "\x00"}, {1, "\x01"}, {127, "\x7f"}, {128, "\x80\x01"}, {200, "\xc8\x01"}, {16384, "\x80\x80\x01"}};
  for (const Case& c : cases) {
    const std::string text(c.length, 'a');
    // The literal "\x00" ends at its first character, so that row's prefix is an empty string.
    // Taking one byte from data() picks up the terminating zero, which is the prefix expected for
    // length 0.
    const std::string prefix(c.prefix.data(), c.length == 0 ? 1 : c.prefix.size());
    EXPECT_EQ(SocketClient::EncodeString(text), prefix + text) << c.length;
  }
  // Bytes, not characters: two-byte letters count twice.
  EXPECT_EQ(SocketClient::EncodeString("да"), std::string("\x04") + "да");
}

// Asking for the stack adds a newline and the stack even when the stack is empty, so an empty
// message gives "[L] " plus a newline. Exceptions share the letter E with errors.
TEST(NetLoggerLineTest, ALineIsTheTypesLetterTheTextAndTheStackWhenAsked) {
  using engine::LogType;
  struct Case {
    engine::LogEntry entry;
    bool stack;
    std::string line;
  } cases[] = {
      {{"", "", LogType::Log}, true, "[L] \n"},
      {{"hello", "", LogType::Log}, false, "[L] hello"},
      {{"careful", "at Update", LogType::Warning}, true, "[W] careful\nat Update"},
      {{"broken", "", LogType::Error}, false, "[E] broken"},
      {{"thrown", "", LogType::Exception}, false, "[E] thrown"},
      {{"false", "", LogType::Assert}, false, "[A] false"},
  };
  for (const Case& c : cases) EXPECT_EQ(NetLogger::FormatLine(c.entry, c.stack), c.line) << c.line;
}

TEST_F(NetLoggerTest, GreetsTheViewerThenSendsEachFramesLinesOnce) {
  LoopbackTcpServer viewer(Viewer(received, SocketClient::EncodeString("ready")));
  NetLogger* logger = Make(viewer.Port());
  ASSERT_NE(logger, nullptr);
  // The greeting and its answer are exchanged while Make runs, so the connection can be checked
  // without stepping a frame.
  ASSERT_TRUE(logger->IsConnected());
  const engine::DeviceProfile& device = engine::SystemInfo::Current();
  EXPECT_EQ(received.WaitForGreeting(), (Strings{"hello", "com.example.glimmer", "1.2.3", device.deviceName,
                                                 device.deviceModel, device.deviceType, "none", "none"}));

  engine::Log::Info("hello");
  // With its tag and newline this line is 205 bytes, more than 127, so its length takes two bytes
  // on the wire.
  engine::Log::Warning(std::string(200, 'w'));
  // Logging only queues a line; the next Step sends the queue and empties it.
  EXPECT_EQ(logger->WaitingLines().size(), 2u);
  engine.Step(0.1f);
  EXPECT_TRUE(logger->WaitingLines().empty());
  Strings lines = received.WaitForLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[L] hello\n");
  EXPECT_EQ(lines[1], "[W] " + std::string(200, 'w') + "\n");

  // A frame with nothing waiting must send nothing. A repeat would show up as an extra entry in
  // the comparison of three lines below.
  engine.Step(0.1f);
  // With the flag off, the next line arrives without the trailing newline that the first two carry
  // for their empty stacks.
  logger->_sendCallStack = false;
  engine::Log::Error("later");
  engine.Step(0.1f);
  EXPECT_EQ(received.WaitForLines(3), (Strings{lines[0], lines[1], "[E] later"}));

  // Destroying the node must also end the listening, so a line logged afterwards never reaches the
  // viewer.
  engine::Destroy(&logger->GetNode());
  engine.Step(0.1f);
  engine::Log::Info("after");
  engine.Step(0.1f);
  EXPECT_EQ(received.WaitForLines(3).size(), 3u);
}

TEST_F(NetLoggerTest, WithNoViewerOrAWrongAnswerTheGameRunsOnWithoutIt) {
  {
    SCOPED_TRACE("nothing listening");
    const int port = LoopbackTcpServer::ClosedPort();
    NetLogger* logger = Make(port);
    ASSERT_NE(logger, nullptr);
    EXPECT_FALSE(logger->IsConnected());
    // The whole list is compared, so this must be the only warning raised.
    EXPECT_EQ(Warnings(), (Strings{"Can't connect to 127.0.0.1:" + std::to_string(port) + " : Failed to connect"}));
    // An unconnected logger must not collect lines, or its queue would grow for as long as the
    // game runs.
    engine::Log::Info("dropped");
    engine.Step(0.1f);
    EXPECT_TRUE(logger->WaitingLines().empty());
  }
  // A well-formed answer other than "ready" is turned down without a warning, while a malformed
  // length gives one. In the last row the groups 1, 0 and 4 make 1 + 4 * 16384 = 65537, one byte
  // over 64 KiB.
  struct Case {
    const char* name;
    std::string answer;
    std::size_t warnings;
  } cases[] = {
      {"another word", SocketClient::EncodeString("busy"), 0},
      {"a length of six bytes", std::string("\x80\x80\x80\x80\x80\x01", 6), 1},
      {"a length over 64 KiB", std::string("\x81\x80\x04", 3), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the warnings of the earlier cases, so the count below belongs to this one.
    log.Clear();
    // A fresh record for each case, declared before the server whose thread writes to it.
    Received viewerSaw;
    LoopbackTcpServer viewer(Viewer(viewerSaw, c.answer));
    NetLogger* logger = Make(viewer.Port());
    ASSERT_NE(logger, nullptr);
    EXPECT_FALSE(logger->IsConnected());
    EXPECT_EQ(Warnings().size(), c.warnings);
    engine::Log::Info("dropped");
    engine.Step(0.1f);
    EXPECT_TRUE(logger->WaitingLines().empty());
  }
}

TEST_F(NetLoggerTest, AViewerThatNeverAnswersCostsAboutASecondOnce) {
  LoopbackTcpServer viewer(Viewer(received, std::nullopt));
  // Real time is measured because the engine runs on a manual clock, which would not show how long
  // Make blocks.
  const auto start = std::chrono::steady_clock::now();
  NetLogger* logger = Make(viewer.Port());
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_NE(logger, nullptr);
  EXPECT_FALSE(logger->IsConnected());
  // Three seconds leaves room for a slow machine around the one-second wait.
  EXPECT_LT(took, std::chrono::seconds(3)) << "the greeting's answer is waited for a second, not for ever";
  ASSERT_EQ(Warnings().size(), 1u);
  // Only the start is compared, since the reason that follows is not fixed by this test.
  EXPECT_TRUE(Warnings()[0].starts_with("[NetLogger] No greeting from the log viewer: "));
}

TEST_F(NetLoggerTest, ASendFailureDisconnectsAndDropsTheWaitingLines) {
  LoopbackTcpServer viewer(Viewer(received, SocketClient::EncodeString("ready"), /*hangUpAfterGreeting=*/true));
  NetLogger* logger = Make(viewer.Port());
  ASSERT_NE(logger, nullptr);
  ASSERT_TRUE(logger->IsConnected());
  received.WaitForGreeting();
  // The first writes after the viewer hung up may still be taken by the system; a later one fails.
  for (int frame = 0; frame < 200 && logger->IsConnected(); ++frame) {
    // Each frame needs a new line, because a Step with an empty queue writes nothing and could not
    // notice the closed connection.
    engine::Log::Info("line " + std::to_string(frame));
    engine.Step(0.1f);
  }
  EXPECT_FALSE(logger->IsConnected());
  // Lines that could not be sent are discarded, not kept for a later connection.
  EXPECT_TRUE(logger->WaitingLines().empty());
  // Either wording passes: the test does not fix which connection state is reported when the send
  // fails.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Connected: False") ||
              log.Contains(engine::LogLevel::Warning, "Connected: True"));
  // After the failure the logger stops taking log entries altogether, so the queue is still empty
  // after another message and frame.
  engine::Log::Info("after");
  engine.Step(0.1f);
  EXPECT_TRUE(logger->WaitingLines().empty()) << "no longer listening";
}

}  // namespace
}  // namespace online
