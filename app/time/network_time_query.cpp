/*
 * Asks an SNTP server for the time on a background thread, one query at a time per object. Start
 * copies host, port and pause from the process-wide settings into the thread's arguments, so a
 * later Set does not reach a running query. The thread reports through the plan's callbacks and
 * ends on an answer, a stop request or the last attempt.
 */
#include "app/time/network_time_query.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/log.h"
#include "engine/sntp_client.h"

namespace app {
namespace {

struct SettingsSlot {
  NetworkTimeSettings settings;
  bool offNoticeLogged = false;
};

// The language guards only the first construction; later reads and writes take no lock.
SettingsSlot& QuerySlot() {
  static SettingsSlot slot;
  return slot;
}

bool PauseInRealTime(std::stop_token stop, std::chrono::milliseconds duration) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  // The predicate is always false, so a spurious wake-up cannot cut the pause short; only the
  // timeout or a stop request ends it.
  wake.wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

void RunQuery(std::stop_token stop, engine::SntpRequest request, NetworkTimeQuery::Plan plan,
         std::function<bool(std::stop_token, std::chrono::milliseconds)> pause) {
  for (int attempt = 1; plan.MaxAttempts <= 0 || attempt <= plan.MaxAttempts; ++attempt) {
    const engine::SntpResult result = engine::QuerySntp(request, stop);
    // Checked before the result, so even an answer that arrived along with the stop request is
    // dropped without a callback.
    if (stop.stop_requested()) return;
    if (result) {
      if (plan.OnTime) plan.OnTime(NetworkTimeQuery::FromNtpMilliseconds(*result.milliseconds));
      return;
    }
    if (plan.OnFailure) plan.OnFailure(result.error);
    if (!pause(stop, plan.RetryPause)) return;
  }
}

}  // namespace

const NetworkTimeSettings& NetworkTimeSettings::Current() { return QuerySlot().settings; }

void NetworkTimeSettings::Set(NetworkTimeSettings settings) {
  QuerySlot().settings = std::move(settings);
  QuerySlot().offNoticeLogged = false;
}

NetworkTimeQuery::~NetworkTimeQuery() { Stop(); }

bool NetworkTimeQuery::Start(Plan plan) {
  Stop();
  SettingsSlot& slot = QuerySlot();
  if (slot.settings.Host.empty()) {
    // exchange returns the old flag, so only the first refused Start since the last Set logs.
    if (!std::exchange(slot.offNoticeLogged, true))
      engine::Log::Info("[Time] No network time host is set: the network time is not asked");
    return false;
  }
  engine::SntpRequest request;
  request.host = slot.settings.Host;
  request.port = slot.settings.Port;
  request.sendTimeout = plan.SendTimeout;
  request.receiveTimeout = plan.ReceiveTimeout;
  std::function<bool(std::stop_token, std::chrono::milliseconds)> pause = slot.settings.Pause;
  if (!pause) pause = PauseInRealTime;
  // std::jthread passes its own stop token as the first argument, the one Stop signals.
  thread_ = std::jthread(RunQuery, std::move(request), std::move(plan), std::move(pause));
  return true;
}

// Must not run on the query's own thread, so not from a plan callback: the thread would be joining
// itself.
void NetworkTimeQuery::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void NetworkTimeQuery::Join() {
  if (thread_.joinable()) thread_.join();
}

core::DateTime NetworkTimeQuery::FromNtpMilliseconds(std::uint64_t milliseconds) {
  static const core::DateTime kEpoch(1900, 1, 1, 0, 0, 0, 0, core::DateTimeKind::Utc);
  return kEpoch.AddMilliseconds(static_cast<std::int64_t>(milliseconds));
}

}  // namespace app
