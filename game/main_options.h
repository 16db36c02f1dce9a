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
  // Seeds the engine's random source and the game's shared generator, for a reproducible stepped run.
  std::optional<std::uint32_t> seed;
  // A script of gestures and checks to play (needs fixedDt); the program ends when it does.
  std::optional<std::filesystem::path> inputScript;
  // The game server to connect to, in place of the start scene's address. Absent: the scene's (offline in
  // the packaged scene).
  std::optional<std::string> gameServer;
  bool help = false;
};

// Parses the arguments after the program name; the error text when they are wrong.
std::variant<MainOptions, std::string> ParseMainOptions(std::span<const char* const> args);

std::string MainUsage();

}  // namespace app
