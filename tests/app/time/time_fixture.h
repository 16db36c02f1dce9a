#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/time/current_time_provider.h"
#include "app/time/network_time_query.h"
#include "core/date_time.h"
#include "engine/unbiased_time_plugin.h"

namespace app::testing {

// A game clock that moves only when told to.
class SteppedClock : public ICurrentTimeProvider {
 public:
  explicit SteppedClock(core::DateTime now) : now_(now) {}
  core::DateTime CurrentTimeUtc() override { return now_; }
  void Set(core::DateTime now) { now_ = now; }
  void Advance(core::TimeSpan span) { now_ = now_ + span; }
  void AdvanceMilliseconds(std::int64_t ms) { now_ = now_.AddMilliseconds(ms); }

 private:
  core::DateTime now_;
};

inline core::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  return core::DateTime(year, month, day, hour, minute, second, ms, core::DateTimeKind::Utc);
}

// Points the network time query at a loopback port while it lives (port 0: no host, so no query) and records
// the pauses between attempts instead of waiting them out. Restores the default settings when it goes.
class ScopedNetworkTime {
 public:
  explicit ScopedNetworkTime(std::uint16_t port = 0, std::string host = "127.0.0.1") {
    NetworkTimeSettings settings;
    settings.Host = port == 0 ? std::string() : std::move(host);
    settings.Port = port;
    settings.Pause = [this](std::stop_token stop, std::chrono::milliseconds duration) {
      std::lock_guard lock(mutex_);
      pauses_.push_back(duration);
      return !stop.stop_requested();
    };
    NetworkTimeSettings::Set(std::move(settings));
  }
  ~ScopedNetworkTime() { NetworkTimeSettings::Set({}); }
  ScopedNetworkTime(const ScopedNetworkTime&) = delete;
  ScopedNetworkTime& operator=(const ScopedNetworkTime&) = delete;

  std::vector<std::chrono::milliseconds> Pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::chrono::milliseconds> pauses_;
};

// An unbiased-time plug-in as an Android device has one, installed while it lives.
class FakeUnbiasedTimePlugin : public engine::UnbiasedTimePlugin {
 public:
  struct Journal {
    int sessionStarts = 0;
    int sessionEnds = 0;
    int offsetReads = 0;
    std::int64_t offset = 0;
    bool usingDeviceTime = false;
    // The plug-in's class is missing on the device: every call throws.
    bool missing = false;
  };

  static std::shared_ptr<Journal> Install() {
    auto journal = std::make_shared<Journal>();
    engine::UnbiasedTimePlugin::Install(std::make_unique<FakeUnbiasedTimePlugin>(journal));
    return journal;
  }

  explicit FakeUnbiasedTimePlugin(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
  void OnSessionStart() override {
    Call();
    ++journal_->sessionStarts;
  }
  void OnSessionEnd() override {
    Call();
    ++journal_->sessionEnds;
  }
  std::int64_t TimestampOffset() override {
    Call();
    ++journal_->offsetReads;
    return journal_->offset;
  }
  bool UsingDeviceTime() override {
    Call();
    return journal_->usingDeviceTime;
  }

 private:
  void Call() const {
    if (journal_->missing) throw std::runtime_error("plug-in class not found");
  }
  std::shared_ptr<Journal> journal_;
};

// Removes any installed plug-in when it goes (and when it comes), so that tests start off Android.
struct NoPluginAfterwards {
  NoPluginAfterwards() { engine::UnbiasedTimePlugin::Install(nullptr); }
  ~NoPluginAfterwards() { engine::UnbiasedTimePlugin::Install(nullptr); }
};

}  // namespace app::testing
