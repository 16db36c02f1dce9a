#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string message;
  bool operator==(const LogLine&) const = default;
};

// The kinds of line a log listener tells apart; the headless log writes the first three.
enum class LogType { Log, Warning, Error, Assert, Exception };

// One written line as listeners receive it. The stack trace is empty where the platform gives none.
struct LogEntry {
  std::string text;
  std::string stackTrace;
  LogType type = LogType::Log;
};

// The engine's log. Thread-safe; writes to stderr unless a sink is installed.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view message, const Object* context)>;

  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

  // Every line, for listeners beside the sink; subscribe and raise on the main thread only. A line written
  // on the main thread is raised at once (one written by a listener after the current raise); a line
  // written on another thread waits for DeliverQueued, in order.
  static Event<const LogEntry&>& MessageWritten();
  // The calling thread becomes the main thread (the engine claims it when made; before that, the thread
  // that started the program).
  static void ClaimMainThread();
  // Main thread: raises the lines other threads wrote since the last call (the frame's input phase).
  static void DeliverQueued();
};

const char* ToString(LogLevel level);

// Captures every line written while it lives (for tests). Nests: the previous sink returns on destruction.
// A forwarding capture also passes every line on to the previous sink (or stderr), for a program that checks
// its own log while still writing it.
class LogCapture {
 public:
  enum class Forward { No, Yes };

  explicit LogCapture(Forward forward = Forward::No);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace engine
