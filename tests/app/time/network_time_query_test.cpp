/*
 * Tests of the query that asks an SNTP server for the time on its own thread and reports through
 * the callbacks of a plan. Host and port come from the shared NetworkTimeSettings, which have to
 * be in place before Start. Results are read after Join or Stop, once the thread can no longer
 * write them.
 */
#include "app/time/network_time_query.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/loopback_sntp_server.h"
#include "time_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using engine::testing::LoopbackSntpServer;
using std::chrono::milliseconds;

// What a query's callbacks saw, from its thread.
struct QueryOutcome {
  // Guards both lists while callbacks add to them. The tests read them without the lock, after the
  // thread has ended or when none was started.
  std::mutex mutex;
  std::vector<std::string> errors;
  std::vector<core::DateTime> times;

  NetworkTimeQuery::Plan Plan(int attempts, milliseconds pause) {
    NetworkTimeQuery::Plan plan;
    plan.MaxAttempts = attempts;
    plan.RetryPause = pause;
    // The callbacks hold a pointer to this object, so it must outlive the query's thread.
    plan.OnTime = [this](core::DateTime time) {
      std::lock_guard lock(mutex);
      times.push_back(time);
    };
    plan.OnFailure = [this](const std::string& error) {
      std::lock_guard lock(mutex);
      errors.push_back(error);
    };
    return plan;
  }
};

// The count is in milliseconds: 45,290 days of 86,400 seconds lead from 1900 to the start of 2024.
// The last case is the highest 32-bit count of seconds, plus 999 ms.
TEST(NetworkTimeQueryTest, TransmitTimesAreUtcMomentsCountedFrom1900) {
  EXPECT_EQ(NetworkTimeQuery::FromNtpMilliseconds(0).ToIsoString(), "1900-01-01T00:00:00Z");
  EXPECT_EQ(NetworkTimeQuery::FromNtpMilliseconds(3'913'056'000'500ull).ToIsoString(), "2024-01-01T00:00:00.5Z");
  EXPECT_EQ(NetworkTimeQuery::FromNtpMilliseconds(4'294'967'295'999ull).ToIsoString(), "2036-02-07T06:28:15.999Z");
}

TEST(NetworkTimeQueryTest, WithoutAHostNothingStartsAndThatIsLoggedOncePerSetting) {
  engine::LogCapture log;
  testing::ScopedNetworkTime off;
  NetworkTimeQuery query;
  QueryOutcome outcome;
  EXPECT_FALSE(query.Start(outcome.Plan(5, milliseconds(1))));
  EXPECT_FALSE(query.Start(outcome.Plan(5, milliseconds(1))));
  EXPECT_FALSE(query.HasThread());
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);
  // Setting the same empty settings again counts as a new setting, so the next refused Start logs
  // a second message.
  NetworkTimeSettings::Set({});
  EXPECT_FALSE(query.Start(outcome.Plan(5, milliseconds(1))));
  EXPECT_EQ(log.Messages(LogLevel::Info),
            std::vector<std::string>(2, "[Time] No network time host is set: the network time is not asked"));
}

TEST(NetworkTimeQueryTest, AnUnboundedPlanRetriesAfterEachFailureUntilItGetsTheTime) {
  int asked = 0;
  LoopbackSntpServer server(
      [&](const engine::sntp::Packet& request) {
        auto answer = LoopbackSntpServer::Answer(request, LoopbackSntpServer::Timestamp(3'913'056'000u));
        // Byte 1 of an SNTP packet is the stratum, and zero there marks a refusal. The first two
        // answers are refused and the third gives the time.
        if (++asked < 3) answer[1] = 0;  // a refusal
        return answer;
      },
      3);
  testing::ScopedNetworkTime network(server.Port());
  QueryOutcome outcome;
  NetworkTimeQuery query;
  // Zero attempts means no limit, so the query ends here because the third answer succeeds.
  ASSERT_TRUE(query.Start(outcome.Plan(0, std::chrono::minutes(1))));
  query.Join();
  EXPECT_EQ(outcome.errors.size(), 2u);
  // One pause follows each of the two failures, and none follows the success.
  EXPECT_EQ(network.Pauses(), (std::vector<milliseconds>(2, std::chrono::minutes(1))));
  ASSERT_EQ(outcome.times.size(), 1u);
  EXPECT_EQ(outcome.times[0].ToIsoString(), "2024-01-01T00:00:00Z");
}

TEST(NetworkTimeQueryTest, StoppingEndsARealTimePauseAtOnce) {
  NetworkTimeSettings settings;
  settings.Host = "127.0.0.1";
  settings.Port = LoopbackSntpServer::ClosedPort();
  NetworkTimeSettings::Set(std::move(settings));
  std::promise<void> failed;
  NetworkTimeQuery::Plan plan;
  plan.MaxAttempts = 5;
  plan.RetryPause = std::chrono::hours(1);
  int failures = 0;
  plan.OnFailure = [&](const std::string&) {
    // Guarded because a promise can be set once: a second set_value would throw on the query's
    // thread.
    if (++failures == 1) failed.set_value();
  };
  NetworkTimeQuery query;
  ASSERT_TRUE(query.Start(std::move(plan)));
  // The result is kept and checked later, so that the query is stopped and the settings are
  // cleared even when no failure was reported in time.
  const bool reported = failed.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  query.Stop();
  NetworkTimeSettings::Set({});
  EXPECT_TRUE(reported);
  EXPECT_EQ(failures, 1) << "no attempt after the pause was stopped";
  EXPECT_FALSE(query.HasThread());
}

}  // namespace
}  // namespace app
