#pragma once

#include <optional>

namespace engine {

// How the device can reach the internet.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Network {
 public:
  // Headless: any interface that is up, running and not the loopback counts as a local network; none gives
  // NotReachable. A ScopedReachability in force answers instead.
  static NetworkReachability GetReachability();
};

// Makes GetReachability answer `value` while it lives (tests). Main thread only; nests.
class ScopedReachability {
 public:
  explicit ScopedReachability(NetworkReachability value);
  ~ScopedReachability();
  ScopedReachability(const ScopedReachability&) = delete;
  ScopedReachability& operator=(const ScopedReachability&) = delete;

 private:
  std::optional<NetworkReachability> previous_;
};

}  // namespace engine
