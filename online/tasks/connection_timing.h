#pragma once

#include <chrono>

namespace online {

// How long the game-server connection waits. The socket limits keep a silent server from holding the
// worker, or the main thread during an out-of-order request, for longer than a read or write may take.
struct ConnectionTiming {
  std::chrono::milliseconds ConnectTimeout{5000};
  std::chrono::milliseconds ReadTimeout{10000};
  std::chrono::milliseconds WriteTimeout{10000};
  // Read and write limit of an out-of-order request, which holds the calling (main) thread meanwhile.
  std::chrono::milliseconds OutOfOrderTimeout{3000};
  // Between failed connection attempts.
  std::chrono::milliseconds RetryPause{1000};
  // How long the idle worker waits before it looks at the queue again; a new task wakes it earlier.
  std::chrono::milliseconds IdleWait{1000};
};

}  // namespace online
