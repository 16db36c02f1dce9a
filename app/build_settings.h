#pragma once

namespace app {

// Build-time switches; all are off in the shipped build. The cheat mode is the CMake option
// GLIMMER_CHEAT_MODE (it gates the debug panel and the scenario runner's wait-skip commands); the network
// log is GLIMMER_NETLOG (it lets scenes hold the developer log forwarder, which sends every line in clear).
struct BuildSettings {
  static constexpr bool IsSoftlaunch = false;
#if GLIMMER_CHEAT_MODE
  static constexpr bool IsCheatMode = true;
#else
  static constexpr bool IsCheatMode = false;
#endif
#if GLIMMER_NETLOG
  static constexpr bool IsNetLog = true;
#else
  static constexpr bool IsNetLog = false;
#endif
};

}  // namespace app
