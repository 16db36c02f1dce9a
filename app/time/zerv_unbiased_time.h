#pragma once

#include <cstdint>

#include "app/time/network_time_query.h"
#include "core/date_time.h"
#include "engine/component.h"

namespace app {

// A UTC clock that ignores changes of the device's clock: the platform's unbiased-time plug-in
// (engine::UnbiasedTimePlugin) reports how far the device's clock has been moved, and that offset is
// subtracted from the device's UTC time. Where there is no plug-in the offset stays 0.
//
// One per process, on a node of its own that is kept across scene loads. Its plug-in session starts when it
// is created and when the application resumes, and ends when the application pauses and when it is
// destroyed. Each session start also asks the network time server of NetworkTimeSettings on a background
// thread, which only logs the answer. Main thread only, except that thread.
class ZervUnbiasedTime : public engine::Component {
 public:
  static constexpr const char* kNodeName = "UnbiasedTimeSingleton";
  static constexpr int kNetworkAttempts = 5;
  static constexpr std::chrono::milliseconds kNetworkTimeout{5000};
  static constexpr std::chrono::milliseconds kNetworkRetryPause{30'000};

  // The component, created on first use (and again once it was destroyed) in the current world.
  static ZervUnbiasedTime& Instance();

  // The device's UTC time minus the offset, which passes through a 32-bit float on the way (offsets beyond
  // 2^24 s, about 194 days, are rounded to its precision).
  core::DateTime Now() const;
  // Seconds the device's clock is ahead of the unbiased time.
  std::int64_t Offset() const { return offset_; }

  // With a plug-in: starts its session and reads the offset; a failing plug-in call ends here, by its
  // exception, and the offset keeps its value. Then starts the network query and logs the start.
  void SessionStart();
  // With a plug-in: ends its session.
  void SessionEnd();
  // With a plug-in: reads the offset again.
  void UpdateTimeOffset();
  // True without a plug-in; with one, what it says, or false when it cannot be asked.
  bool IsUsingSystemTime() const;

  // Waits for the network query of the last session start to end by itself.
  void WaitForNetworkQuery() { networkQuery_.Join(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartNetworkQuery();

  std::int64_t offset_ = 0;
  NetworkTimeQuery networkQuery_;
};

}  // namespace app
