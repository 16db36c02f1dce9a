#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void WriteToStderr(LogLevel level, std::string_view message) {
  static constexpr const char* kTags[] = {"I", "W", "E"};
  std::fprintf(stderr, "[%s] %.*s\n", kTags[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  std::lock_guard lock(SinkMutex());
  if (auto& sink = CurrentSink()) {
    sink(level, message, context);
    return;
  }
  WriteToStderr(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  auto previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture(Forward forward) {
  previous_ = Log::SetSink([this, forward](LogLevel level, std::string_view message, const Object* context) {
    {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(message)});
    }
    if (forward == Forward::No) return;
    if (previous_) {
      previous_(level, message, context);
    } else {
      WriteToStderr(level, message);
    }
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.level == level && line.message == message) return true;
  return false;
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.level == level && line.message.find(part) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& line : lines_) n += line.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
