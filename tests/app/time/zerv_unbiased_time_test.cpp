/*
 * Checks a singleton clock that subtracts a plug-in's offset from the device time, or is the plain
 * device clock where no plug-in is installed. Making the instance starts a session: the plug-in is
 * told, its offset is read, a network time query is started and a line is logged. Pausing or
 * destroying ends the session, and resuming starts another. The network time is only logged and
 * never changes the clock, so plug-in and network settings must be in place before the first call
 * of Instance.
 */
#include "app/time/zerv_unbiased_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/loopback_sntp_server.h"
#include "engine/node.h"
#include "engine/world.h"
#include "time_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using engine::testing::LoopbackSntpServer;
using testing::Utc;

constexpr const char* kStartedPrefix = "[Time] Unbiased time started.";
constexpr const char* kHostNotSet = "[Time] No network time host is set: the network time is not asked";

class ZervUnbiasedTimeTest : public ::testing::Test {
 protected:
  void UseNetworkTime(std::uint16_t port) {
    // Released before the new one is made, since its destructor resets the shared settings that
    // the new constructor fills in.
    network.reset();
    network = std::make_unique<testing::ScopedNetworkTime>(port);
  }
  void Step() { engine.Step(1.f / 30); }

  // The first member is destroyed last, so the plug-in is still installed when the engine goes and
  // the clock ends its session.
  testing::NoPluginAfterwards noPlugin;
  core::ScopedDeviceClock device{Utc(2024, 5, 1, 10), core::TimeSpan()};
  engine::LogCapture log;
  // Before the engine, so that a query still running at the end outlives neither the settings nor the log.
  std::unique_ptr<testing::ScopedNetworkTime> network = std::make_unique<testing::ScopedNetworkTime>();
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
};

TEST_F(ZervUnbiasedTimeTest, OffAndroidItIsTheDeviceClockOnAKeptNodeOfItsOwn) {
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  EXPECT_EQ(&ZervUnbiasedTime::Instance(), &time);
  EXPECT_EQ(time.GetNode().GetName(), "UnbiasedTimeSingleton");
  EXPECT_EQ(time.GetNode().GetScene(), &engine.GetWorld().GetKeptScene());
  EXPECT_EQ(time.Now(), core::DeviceClock::UtcNow());
  EXPECT_EQ(time.Now().Kind(), core::DateTimeKind::Utc);
  EXPECT_TRUE(time.IsUsingSystemTime());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Time] Unbiased time started. Time offset: 0. UtcNow: 2024-05-01T10:00:00Z"));

  // The id is kept rather than the address, because a new object may be given the memory of the
  // destroyed one.
  const int first = time.GetInstanceID();
  engine::DestroyImmediate(&time.GetNode());
  EXPECT_NE(ZervUnbiasedTime::Instance().GetInstanceID(), first) << "a destroyed clock is made anew";
}

TEST_F(ZervUnbiasedTimeTest, ThePluginsOffsetIsSubtractedThroughA32BitFloat) {
  auto plugin = testing::FakeUnbiasedTimePlugin::Install();
  plugin->offset = 3600;
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  EXPECT_EQ(plugin->sessionStarts, 1);
  EXPECT_EQ(time.Now(), core::DeviceClock::UtcNow() - core::TimeSpan::FromHours(1));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Time] Unbiased time started. Time offset: 3600. UtcNow: 2024-05-01T09:00:00Z"));

  struct Case {
    std::int64_t offset;
    std::int64_t subtractedSeconds;
  };
  // A 32-bit float holds 24 significant bits, so whole seconds are exact up to 16777216. Above
  // that the steps are 2 and a tie goes to the even neighbour: 16777217 falls to 16777216 and
  // 16777219 rises to 16777220. Near 600 million the steps are 64, so 600000033 rises to
  // 600000064.
  const Case cases[] = {{0, 0}, {-120, -120}, {16'777'216, 16'777'216}, {16'777'217, 16'777'216},
                        {16'777'219, 16'777'220}, {600'000'033, 600'000'064}};
  for (const Case& c : cases) {
    plugin->offset = c.offset;
    // The clock keeps the offset it last read, so a change in the plug-in shows only after this
    // call. Offset returns the exact integer; the rounding happens in Now.
    time.UpdateTimeOffset();
    EXPECT_EQ(time.Offset(), c.offset);
    EXPECT_EQ(time.Now(), core::DeviceClock::UtcNow() - core::TimeSpan::FromSeconds(c.subtractedSeconds)) << c.offset;
  }

  plugin->offset = std::numeric_limits<std::int64_t>::max();
  // Reading an offset this large succeeds; it is the subtraction in Now that throws.
  time.UpdateTimeOffset();
  EXPECT_THROW(time.Now(), core::ArgumentError) << "beyond the clock's range";

  // Unlike the offset, this answer is asked of the plug-in at each call, so no update is needed
  // between the two checks.
  plugin->usingDeviceTime = true;
  EXPECT_TRUE(time.IsUsingSystemTime());
  plugin->usingDeviceTime = false;
  EXPECT_FALSE(time.IsUsingSystemTime());
}

TEST_F(ZervUnbiasedTimeTest, PauseEndsThePluginSessionAndResumeStartsItAndTheQueryAgain) {
  LoopbackSntpServer server(
      [](const auto& request) { return LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(3'913'056'000u)); },
      2);
  UseNetworkTime(server.Port());
  auto plugin = testing::FakeUnbiasedTimePlugin::Install();
  plugin->offset = 10;
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  // The first query must be over before the pause, so that both sessions' requests are counted
  // below.
  time.WaitForNetworkQuery();

  engine.GetApplication().NotifyPause(true);
  Step();
  EXPECT_EQ(plugin->sessionEnds, 1);
  EXPECT_EQ(plugin->sessionStarts, 1);

  // Changed while no session is running, so the new value can only come from the read at the
  // resume.
  plugin->offset = 60;
  engine.GetApplication().NotifyPause(false);
  Step();
  EXPECT_EQ(plugin->sessionStarts, 2);
  EXPECT_EQ(time.Offset(), 60) << "the offset is read anew";
  time.WaitForNetworkQuery();
  server.Join();
  EXPECT_EQ(server.Requests().size(), 2u) << "each session start asks the network time";
  // Equal counts mean that every captured line is at the info level.
  EXPECT_EQ(log.Messages(LogLevel::Info).size(), log.Lines().size()) << "no warnings or errors";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Time] Unbiased time started. Time offset: 60. UtcNow: 2024-05-01T09:59:00Z"));
}

TEST_F(ZervUnbiasedTimeTest, AFailingPluginEndsTheSessionStartBeforeTheQueryAndTheLogLine) {
  auto plugin = testing::FakeUnbiasedTimePlugin::Install();
  plugin->offset = 3600;
  // The very first plug-in call throws, so the offset of 3600 is never read and the clock stays on
  // device time. The engine logs the exception, and the instance remains usable.
  plugin->missing = true;
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[app::ZervUnbiasedTime] Exception in OnCreate: plug-in class not found"));
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, kStartedPrefix));
  EXPECT_FALSE(log.Contains(LogLevel::Info, kHostNotSet)) << "the network query was not reached";
  EXPECT_EQ(time.Offset(), 0);
  EXPECT_EQ(time.Now(), core::DeviceClock::UtcNow());
  EXPECT_FALSE(time.IsUsingSystemTime()) << "the plug-in cannot be asked";
}

TEST_F(ZervUnbiasedTimeTest, WithoutAHostNothingIsSentAndThatIsLoggedOnce) {
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  engine.GetApplication().NotifyPause(true);
  engine.GetApplication().NotifyPause(false);
  Step();
  time.WaitForNetworkQuery();
  // The whole list is compared, so the order counts too: two session starts give two started lines
  // but a single line about the host.
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{kHostNotSet,
                                      "[Time] Unbiased time started. Time offset: 0. UtcNow: 2024-05-01T10:00:00Z",
                                      "[Time] Unbiased time started. Time offset: 0. UtcNow: 2024-05-01T10:00:00Z"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ZervUnbiasedTimeTest, TheNetworkTimeIsOnlyLogged) {
  LoopbackSntpServer server([](const auto& request) {
    // The fraction 0x80000000 is half of 2^32, which is the .5 in the logged time.
    return LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(3'913'056'000u, 0x8000'0000u));
  });
  UseNetworkTime(server.Port());
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  time.WaitForNetworkQuery();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Time] Got network time: 2024-01-01T00:00:00.5Z"));
  EXPECT_EQ(time.Now(), core::DeviceClock::UtcNow());
  EXPECT_EQ(time.Offset(), 0);
}

TEST_F(ZervUnbiasedTimeTest, EachOfTheFiveFailedAttemptsIsLoggedAndFollowedByAPause) {
  UseNetworkTime(LoopbackSntpServer::ClosedPort());
  ZervUnbiasedTime::Instance().WaitForNetworkQuery();
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>(5, "[Time] Can't get network time: cannot receive the answer: Connection refused"));
  // A pause follows the fifth failure as well, so there are five and not four. They are recorded
  // instead of waited out, which would take 150 seconds.
  EXPECT_EQ(network->Pauses(), std::vector<std::chrono::milliseconds>(5, std::chrono::seconds(30)));
}

TEST_F(ZervUnbiasedTimeTest, DestroyingTheClockEndsTheSessionAndStopsTheQueryAtOnce) {
  // Declared before the server, whose responder refers to it and may run as long as the server
  // lives.
  std::promise<void> asked;
  LoopbackSntpServer server([&](const auto&) {
    asked.set_value();
    return LoopbackSntpServer::Bytes{};
  });
  UseNetworkTime(server.Port());
  auto plugin = testing::FakeUnbiasedTimePlugin::Install();
  ZervUnbiasedTime& time = ZervUnbiasedTime::Instance();
  // Destroying the clock earlier could stop the query before it was sent, and the test would then
  // not cover a query that is waiting.
  ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The query now waits up to 5 s for an answer that never comes; destroying ends that wait.
  engine::DestroyImmediate(&time.GetNode());
  EXPECT_EQ(plugin->sessionEnds, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a stopped attempt is not a failure";
}

}  // namespace
}  // namespace app
