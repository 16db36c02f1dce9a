// A loopback game server for trying the game by hand: glimmer_loopback_server [--fixtures DIR]
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "online/support/loopback_game_server.h"

int main(int argc, char** argv) {
  online::testing::LoopbackGameServerOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fixtures") == 0 && i + 1 < argc) {
      options.fixtures = argv[++i];
    } else {
      std::fprintf(stderr, "Usage: glimmer_loopback_server [--fixtures DIR]\n");
      return 2;
    }
  }
  // Blocked before the serving thread starts, so only sigwait below takes them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  online::testing::LoopbackGameServer server(options);
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  int signal = 0;
  sigwait(&signals, &signal);
  server.Stop();
  return 0;
}
