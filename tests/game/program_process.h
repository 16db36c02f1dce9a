#pragma once

// The real program, or a tool of the project, run to its end from a test: spawned with an argument vector (no
// shell), one of its output streams kept in a file and read back whole.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/save_controller.h"
#include "engine/preferences.h"

extern char** environ;

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;
  std::string log;
};

// Spawns `args` (searched on PATH) with its stderr, or its stdout when `keep` says so, written into `output`
// and read back whole; exit code -1 when it could not be started or did not exit by itself.
enum class KeptStream { Stderr, Stdout };
inline ProgramResult Spawn(std::vector<std::string> args, const std::filesystem::path& output, KeptStream keep) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int kept = keep == KeptStream::Stderr ? STDERR_FILENO : STDOUT_FILENO;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, kept, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, kept == STDERR_FILENO ? STDOUT_FILENO : STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  pid_t pid = 0;
  ProgramResult result;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  result.log = text.str();
  return result;
}

// `glimmerhold --assets <packaged> --data-dir <data> <extra...>`; its stderr is kept in a file beside the
// data folder.
inline ProgramResult RunProgram(const std::filesystem::path& data, const std::vector<std::string>& extra) {
  const std::string assets = std::string(GLIMMER_SOURCE_DIR) + "/assets";
  const std::filesystem::path logFile = data.parent_path() / (data.filename().string() + ".log");
  std::vector<std::string> args = {GLIMMER_PROGRAM, "--assets", assets, "--data-dir", data.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return Spawn(std::move(args), logFile, KeptStream::Stderr);
}

// A Python tool of tools/ run with `args`; its standard output is kept in `output`.
inline ProgramResult RunTool(const std::string& tool, const std::vector<std::string>& args,
                             const std::filesystem::path& output) {
  std::vector<std::string> command = {"python3", std::string(GLIMMER_SOURCE_DIR) + "/tools/" + tool};
  command.insert(command.end(), args.begin(), args.end());
  return Spawn(std::move(command), output, KeptStream::Stdout);
}

// The game state a run left in the data folder's preferences, in its stored member order.
inline nlohmann::ordered_json StoredGameState(const std::filesystem::path& data) {
  engine::Preferences store(data / engine::Preferences::kFileName);
  return nlohmann::ordered_json::parse(store.GetString(app::SaveController::kGameStateKey));
}

// Writes `state` back as the stored game state, for the next run; false when the preferences could not be saved.
inline bool StoreGameState(const std::filesystem::path& data, const nlohmann::ordered_json& state) {
  engine::Preferences store(data / engine::Preferences::kFileName);
  store.SetString(app::SaveController::kGameStateKey, state.dump());
  return store.Save();
}

// The log's lines that start with `prefix` ("[E] ", "[I] [Tag] ...").
inline std::vector<std::string> Lines(const std::string& log, std::string_view prefix) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(prefix)) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
