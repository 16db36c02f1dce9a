#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "core/date_time.h"

namespace app {

// The network time server the clocks ask. A setting, empty by default: while the host is empty no query
// starts and nothing is sent.
struct NetworkTimeSettings {
  std::string Host;
  std::uint16_t Port = 123;
  // How a query pauses between attempts; false when a stop was requested meanwhile. Empty: a pause in real
  // time that a stop request ends at once. Tests pass one that returns at once.
  std::function<bool(std::stop_token, std::chrono::milliseconds)> Pause;

  // Process-wide; main thread. Setting them again also re-arms the one-time notice that the query is off.
  static const NetworkTimeSettings& Current();
  static void Set(NetworkTimeSettings settings);
};

// One network time query on a background thread of its own: attempts until one gets the time or the
// attempts run out, pausing after every failed attempt. The thread touches only its own socket and what the
// plan's callbacks touch. Stopping ends a wait for an answer or a pause at once.
class NetworkTimeQuery {
 public:
  struct Plan {
    // 0: until an attempt gets the time.
    int MaxAttempts = 0;
    std::chrono::milliseconds RetryPause{0};
    std::chrono::milliseconds SendTimeout{5000};
    std::chrono::milliseconds ReceiveTimeout{5000};
    // Both run on the query's thread; neither runs for an attempt ended by a stop request.
    std::function<void(core::DateTime networkTimeUtc)> OnTime;
    std::function<void(const std::string& error)> OnFailure;
  };

  NetworkTimeQuery() = default;
  // Stops the query.
  ~NetworkTimeQuery();
  NetworkTimeQuery(const NetworkTimeQuery&) = delete;
  NetworkTimeQuery& operator=(const NetworkTimeQuery&) = delete;

  // Stops the running query, then starts this one against the current settings. Without a host nothing
  // starts and false is returned; that is logged once.
  bool Start(Plan plan);
  // Asks the query to stop and waits for its thread.
  void Stop();
  // Waits for the query to end by itself.
  void Join();
  // Whether a query was started and not yet waited for.
  bool HasThread() const { return thread_.joinable(); }

  // The SNTP transmit time (milliseconds since 1900-01-01 00:00 UTC) as a UTC moment.
  static core::DateTime FromNtpMilliseconds(std::uint64_t milliseconds);

 private:
  std::jthread thread_;
};

}  // namespace app
