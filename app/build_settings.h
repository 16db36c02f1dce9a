#pragma once

namespace app {

// Build-time switches; both are off in the shipped build. The cheat mode is the CMake option
// GLIMMER_CHEAT_MODE (it gates the debug panel and the scenario runner's wait-skip commands).
struct BuildSettings {
  static constexpr bool IsSoftlaunch = false;
#if GLIMMER_CHEAT_MODE
  static constexpr bool IsCheatMode = true;
#else
  static constexpr bool IsCheatMode = false;
#endif
};

}  // namespace app
