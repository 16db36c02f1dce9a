/*
 * Checks a clock that adds a whole-second offset to the device time and corrects that offset from
 * a time server. Initialize reads the stored offset and starts a check, whose result stays queued
 * until the main thread runs it, through the update event or RunQueuedActions; only then does the
 * offset change. The tests therefore set the network settings before a clock starts, call
 * WaitForCheck, and then raise the update. The device clock is pinned and the server runs on
 * loopback, so the expected offsets are exact.
 */
#include "app/time/tavik_current_time_provider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/container.h"
#include "engine/log.h"
#include "engine/loopback_sntp_server.h"
#include "engine/preferences.h"
#include "time_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using engine::testing::LoopbackSntpServer;

// 2024-05-01 10:00:00 UTC, the device's time in these tests, in seconds since 1900.
constexpr std::uint32_t kDeviceNtpSeconds = 3'923'546'400u;

// A time server whose clock is `ahead` seconds ahead of the device's.
LoopbackSntpServer::Responder AheadOfTheDevice(double ahead) {
  // The sum is split only after the offset is added, so the fraction is never negative. For -90.5
  // the whole part is 3923546309 and the fraction is 0.5, which scales by 2^32 to 0x80000000.
  const double at = kDeviceNtpSeconds + ahead;
  const double whole = std::floor(at);
  const auto stamp = LoopbackSntpServer::Timestamp(static_cast<std::uint32_t>(whole),
                                                   static_cast<std::uint32_t>((at - whole) * 4294967296.0));
  // The stamp is captured by value because the responder runs after this function has returned.
  return [stamp](const engine::sntp::Packet& request) { return LoopbackSntpServer::Answer(request, stamp); };
}

class TavikCurrentTimeProviderTest : public ::testing::Test {
 protected:
  TavikCurrentTimeProviderTest() { container.RegisterSingleton<TavikCurrentTimeProvider>(); }

  void UseNetworkTime(std::uint16_t port) {
    // The old settings object must go first. Its destructor restores the defaults, and with a
    // plain assignment that would happen after the new constructor had run, wiping the new port.
    network.reset();
    network = std::make_unique<testing::ScopedNetworkTime>(port);
  }
  // Resolving it runs its Initialize, which starts the first check.
  std::shared_ptr<TavikCurrentTimeProvider> Resolve() {
    auto clock = container.Resolve<TavikCurrentTimeProvider>();
    // The check may finish before this call. Nothing is lost, because its result waits for an
    // update.
    clock->ListenApplication(update, focus);
    return clock;
  }
  // The fallback text tells a missing key apart from any offset that was stored.
  std::string Stored() { return prefs.Store().GetString(TavikCurrentTimeProvider::kOffsetKey, "(none)"); }

  engine::ScopedPreferences prefs;
  core::ScopedDeviceClock device{testing::Utc(2024, 5, 1, 10), core::TimeSpan()};
  engine::LogCapture log;
  std::unique_ptr<testing::ScopedNetworkTime> network = std::make_unique<testing::ScopedNetworkTime>();
  engine::Event<> update;
  engine::Event<bool> focus;
  // Declared last and so destroyed first: the clock it holds goes while the events, the network
  // settings and the log still exist.
  core::di::Container container;
};

TEST_F(TavikCurrentTimeProviderTest, AFirstStartStoresAZeroOffsetAndFollowsTheDevice) {
  auto clock = Resolve();
  EXPECT_EQ(Stored(), "0");
  EXPECT_EQ(clock->CurrentTimeUtc(), core::DeviceClock::UtcNow());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Time] No network time host is set: the network time is not asked"));
}

TEST_F(TavikCurrentTimeProviderTest, TheStoredOffsetIsAddedToTheDeviceTime) {
  struct Case {
    const char* stored;
    std::int64_t offset;
    bool error;
  };
  // Text that is only partly a number counts as unreadable: "12x" gives 0 and one error line, not
  // 12.
  const Case cases[] = {{"120", 120, false}, {"-30", -30, false}, {"12x", 0, true}, {"", 0, true}};
  for (const Case& c : cases) {
    log.Clear();
    prefs.Store().SetString(TavikCurrentTimeProvider::kOffsetKey, c.stored);
    // Each case needs a new clock, since the stored text is read in Initialize.
    TavikCurrentTimeProvider clock;
    clock.Initialize();
    EXPECT_EQ(clock.Offset(), c.offset) << c.stored;
    EXPECT_EQ(clock.CurrentTimeUtc(), core::DeviceClock::UtcNow().AddSeconds(c.offset)) << c.stored;
    EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u) << c.stored;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[TavikCurrentTimeProvider] Can't read the stored time offset \"\""));
}

// The fraction is cut towards zero, not rounded down: 3600.7 gives 3600, -90.5 gives -90 rather
// than -91, and 0.4 gives 0.
TEST_F(TavikCurrentTimeProviderTest, TheMeasuredOffsetIsAppliedOnTheNextUpdateInWholeSeconds) {
  struct Case {
    double ahead;
    std::int64_t offset;
  };
  for (const Case& c : {Case{3600.7, 3600}, Case{-90.5, -90}, Case{0.4, 0}}) {
    LoopbackSntpServer server(AheadOfTheDevice(c.ahead));
    UseNetworkTime(server.Port());
    TavikCurrentTimeProvider clock;
    clock.ListenApplication(update, focus);
    clock.Initialize();
    clock.WaitForCheck();
    EXPECT_EQ(clock.Offset(), 0) << "not before the main thread takes it";
    update.Raise();
    EXPECT_EQ(clock.Offset(), c.offset) << c.ahead;
    EXPECT_EQ(Stored(), std::to_string(c.offset));
    EXPECT_EQ(clock.CurrentTimeUtc(), core::DeviceClock::UtcNow().AddSeconds(c.offset));
    // Without this the next case would start from the offset just stored, and its check for 0
    // before the update would fail.
    prefs.Store().DeleteKey(TavikCurrentTimeProvider::kOffsetKey);
  }
}

TEST_F(TavikCurrentTimeProviderTest, AChangeOfMoreThanAMinuteFromANonZeroOffsetIsAnnounced) {
  struct Case {
    const char* stored;
    double ahead;
    std::optional<std::int64_t> announced;
  };
  // The size of the change is announced without its sign, and exactly 60 seconds is not enough:
  // 100 to 160 is silent, while 100 to 161 and 100 to 39 both announce 61. A start from 0 is
  // silent however large the jump.
  const Case cases[] = {
      {"0", 3600, std::nullopt}, {"100", 200, 100}, {"100", 160, std::nullopt},
      {"100", 161, 61},          {"100", 39, 61},   {"-50", 50, 100},
  };
  for (const Case& c : cases) {
    prefs.Store().SetString(TavikCurrentTimeProvider::kOffsetKey, c.stored);
    LoopbackSntpServer server(AheadOfTheDevice(c.ahead));
    UseNetworkTime(server.Port());
    TavikCurrentTimeProvider clock;
    std::vector<std::int64_t> announced;
    std::vector<std::int64_t> offsetSeen;
    clock.OnOffsetChange += [&](std::int64_t change) {
      announced.push_back(change);
      // Reading the offset inside the handler records whether the old or the new value is in force
      // at that moment.
      offsetSeen.push_back(clock.Offset());
    };
    clock.Initialize();
    clock.WaitForCheck();
    // This clock listens to no events, so the queue is run by hand in place of an update.
    clock.RunQueuedActions();
    const std::string label = std::string(c.stored) + " -> " + std::to_string(c.ahead);
    EXPECT_EQ(announced, c.announced ? std::vector<std::int64_t>{*c.announced} : std::vector<std::int64_t>{})
        << label;
    if (c.announced) {
      EXPECT_EQ(offsetSeen, std::vector<std::int64_t>{std::stoll(c.stored)}) << "announced before it applies: " << label;
    }
    EXPECT_EQ(clock.Offset(), static_cast<std::int64_t>(c.ahead)) << label;
  }
}

TEST_F(TavikCurrentTimeProviderTest, AFailedCheckIsRetriedEveryMinuteWithoutALogLine) {
  int asked = 0;
  LoopbackSntpServer server(
      [&](const engine::sntp::Packet& request) {
        // The first two answers are 10 bytes long, too short for an SNTP packet of 48 bytes, so
        // both attempts fail and the third succeeds.
        if (++asked < 3) return LoopbackSntpServer::Bytes(10, 0);
        return AheadOfTheDevice(30)(request);
      },
      3);
  UseNetworkTime(server.Port());
  auto clock = Resolve();
  clock->WaitForCheck();
  update.Raise();
  EXPECT_EQ(clock->Offset(), 30);
  // One pause follows each of the two failures. The fixture records them without sleeping, so the
  // test doesn't take two minutes.
  EXPECT_EQ(network->Pauses(), (std::vector<std::chrono::milliseconds>(2, std::chrono::minutes(1))));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TavikCurrentTimeProviderTest, RegainingTheFocusStartsANewCheck) {
  LoopbackSntpServer server(AheadOfTheDevice(30), 2);
  UseNetworkTime(server.Port());
  auto clock = Resolve();
  clock->WaitForCheck();
  focus.Raise(false);
  // If losing the focus had wrongly started a check, this wait would let its request arrive before
  // the count is read.
  clock->WaitForCheck();
  EXPECT_EQ(server.Requests().size(), 1u) << "losing the focus starts nothing";
  focus.Raise(true);
  clock->WaitForCheck();
  server.Join();
  EXPECT_EQ(server.Requests().size(), 2u);
  update.Raise();
  EXPECT_EQ(clock->Offset(), 30);
}

TEST_F(TavikCurrentTimeProviderTest, TheListenersEventsMayOutliveTheClock) {
  {
    TavikCurrentTimeProvider clock;
    clock.ListenApplication(update, focus);
  }
  update.Raise();
  focus.Raise(true);
  // No host is set here, so a check started by the focus event would have logged that the network
  // time is not asked. The missing line shows that the destroyed clock was not called.
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "network time")) << "no check was started";
}

TEST(TavikSwapEndiannessTest, ReversesTheBytesOfTheLow32Bits) {
  // The upper half is dropped: of the input only 0x55667788 is kept, and its bytes come out in
  // reverse.
  EXPECT_EQ(TavikCurrentTimeProvider::SwapEndianness(0x1122'3344'5566'7788ull), 0x8877'6655u);
  EXPECT_EQ(TavikCurrentTimeProvider::SwapEndianness(0x0000'00FFull), 0xFF00'0000u);
  EXPECT_EQ(TavikCurrentTimeProvider::SwapEndianness(0u), 0u);
}

}  // namespace
}  // namespace app
