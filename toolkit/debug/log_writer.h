#pragma once

#include <optional>
#include <string>

namespace toolkit {

// A seam for a log file: it holds a path and opens nothing.
class LogWriter {
 public:
  static const std::optional<std::string>& GetLogFilePath() { return LogFilePath(); }
  static void SetLogFilePath(std::optional<std::string> path) { LogFilePath() = std::move(path); }
  static void Initialize() {}

 private:
  static std::optional<std::string>& LogFilePath() {
    static std::optional<std::string> path;
    return path;
  }
};

}  // namespace toolkit
