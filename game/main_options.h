#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace app {

// What the glimmerhold program was asked to do.
struct MainOptions {
  std::filesystem::path assets = "assets";
  // Absent: the default persistent data folder.
  std::optional<std::filesystem::path> dataDir;
  // Frames to run before stopping; negative: until asked to quit.
  int frames = -1;
  // A stepped clock: every frame advances this many seconds, unpaced. Absent: the steady clock.
  std::optional<float> fixedDt;
  // The scene to start in; empty: the first of the build list.
  std::string scene;
  // Seeds the engine's and the shared random generators, for a repeatable run. Absent: clock-seeded.
  std::optional<std::uint32_t> seed;
  bool help = false;
};

// Parses the arguments after the program name; the error text when they are wrong.
std::variant<MainOptions, std::string> ParseMainOptions(std::span<const char* const> args);

std::string MainUsage();

}  // namespace app
