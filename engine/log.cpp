/*
 * Passes each line to the sink, or to stderr without one, and then to the listeners of
 * MessageWritten. Write calls the sink at once on the writing thread, but listeners run on the
 * main thread, so lines from other threads wait in a queue for DeliverQueued. LogCapture installs
 * itself as the sink and stores what comes through. Sink and queue have a mutex each, and Write
 * never holds both.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>

namespace engine {
namespace {

// A function-local static is built on first use, so code running before main can already log.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void WriteToStderr(LogLevel level, std::string_view message) {
  // Indexed by the value of LogLevel, so the order must follow the enum.
  static constexpr const char* kTags[] = {"I", "W", "E"};
  // The precision bounds the read, since a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", kTags[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}

constexpr std::size_t kMaxQueuedLogLines = 4096;

// Atomic because other threads compare against it in Write while ClaimMainThread may store to it.
std::atomic<std::thread::id> g_logMainThread{std::this_thread::get_id()};

std::mutex& QueuedLogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<LogEntry>& QueuedLogLines() {
  static std::deque<LogEntry> queued;
  return queued;
}

LogType LogTypeOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return LogType::Log;
    case LogLevel::Warning: return LogType::Warning;
    case LogLevel::Error: return LogType::Error;
  }
  return LogType::Log;
}

// Raises on the main thread; a line a listener writes waits for the current raise to end, so listeners
// never nest and a listener that logs cannot recurse.
void RaiseOnMainThread(LogEntry entry) {
  static bool raising = false;
  static std::deque<LogEntry> written;
  written.push_back(std::move(entry));
  if (raising) return;
  raising = true;
  while (!written.empty()) {
    // Moved out before the raise, because a listener that logs pushes onto the same deque. If it
    // writes B while A is raised, B goes out in the next turn of the loop.
    const LogEntry next = std::move(written.front());
    written.pop_front();
    Log::MessageWritten().Raise(next);
  }
  raising = false;
}

}  // namespace

Event<const LogEntry&>& Log::MessageWritten() {
  static Event<const LogEntry&> event;
  return event;
}

void Log::ClaimMainThread() { g_logMainThread.store(std::this_thread::get_id()); }

void Log::DeliverQueued() {
  // The queue is emptied by a swap under the lock and raised without it, so listeners do not block
  // threads that log. Lines queued meanwhile wait for the next call.
  std::deque<LogEntry> queued;
  {
    std::lock_guard lock(QueuedLogMutex());
    queued.swap(QueuedLogLines());
  }
  for (auto& entry : queued) RaiseOnMainThread(std::move(entry));
}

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
  {
    // The sink runs under this lock, one call at a time. The mutex is not recursive, so a sink
    // must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (auto& sink = CurrentSink()) {
      sink(level, message, context);
    } else {
      WriteToStderr(level, message);
    }
  }
  // The text is copied because the entry may outlive the caller's view.
  LogEntry entry{std::string(message), std::string(), LogTypeOf(level)};
  if (std::this_thread::get_id() == g_logMainThread.load()) {
    if (!MessageWritten().Empty()) RaiseOnMainThread(std::move(entry));
    return;
  }
  // Bounded: with no frame loop to deliver them, lines from other threads must not pile up for ever.
  std::lock_guard lock(QueuedLogMutex());
  // Once the queue is full new lines are dropped and the older ones kept; the sink has already
  // received them.
  if (QueuedLogLines().size() < kMaxQueuedLogLines) QueuedLogLines().push_back(std::move(entry));
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  auto previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture(Forward forward) {
  // The sink holds `this`, so the capture must stay at its address while installed.
  previous_ = Log::SetSink([this, forward](LogLevel level, std::string_view message, const Object* context) {
    {
      // Readers do not take the sink's mutex, so lines_ needs its own. It is released before the
      // line is forwarded.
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

// Puts back the sink found at construction, so nested captures must end in the reverse order of
// their creation.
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

// Compares the whole message; ContainsSubstring accepts a part of it.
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
  // The comparison adds 1 for a matching line and 0 for others.
  for (const auto& line : lines_) n += line.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
