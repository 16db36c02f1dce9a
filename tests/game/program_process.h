#pragma once

// The real program run to its end from a test: spawned with an argument vector (no shell) on the packaged
// assets, its stderr kept in a file beside the data folder and read back whole.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;
  std::string log;
};

// `glimmerhold --assets <packaged> --data-dir <data> <extra...>`; exit code -1 when it could not be started or
// did not exit by itself.
inline ProgramResult RunProgram(const std::filesystem::path& data, const std::vector<std::string>& extra) {
  const std::string assets = std::string(GLIMMER_SOURCE_DIR) + "/assets";
  const std::filesystem::path logFile = data.parent_path() / (data.filename().string() + ".log");
  std::vector<std::string> args = {GLIMMER_PROGRAM, "--assets", assets, "--data-dir", data.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ProgramResult result;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  result.log = text.str();
  return result;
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
