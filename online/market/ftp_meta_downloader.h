#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/routines/coroutine.h"

namespace online {

// Lists a market folder on the FTP server on a worker thread: the names of its files (entries without an
// extension are folders and are skipped; names that fail the name rule are refused) and each file's
// modification time in Unix seconds. The worker writes nothing to the log itself: its lines are kept and
// written on the main thread once it has ended, in order.
class FTPMetaDownloader {
 public:
  // File name and Unix seconds, in listing order.
  using Entries = std::vector<std::pair<std::string, std::int32_t>>;
  using OnComplete = std::function<void(bool success, const Entries& entries)>;

  FTPMetaDownloader() = default;
  ~FTPMetaDownloader();
  FTPMetaDownloader(const FTPMetaDownloader&) = delete;
  FTPMetaDownloader& operator=(const FTPMetaDownloader&) = delete;

  // A routine: starts the worker, waits frame by frame until it has ended, writes its log lines, then calls
  // onComplete. The folder address ends in "/".
  engine::Coroutine DownloadFtpFolderMeta(std::string serverFolder, std::string user, std::string password,
                                          OnComplete onComplete);
  // Blocks until the running worker (if any) has ended or the time has passed; whether none is running.
  bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

 private:
  struct State {
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    bool done = false;
    Entries map;
    std::string failure;
    // The worker's log lines, for the main thread.
    std::vector<std::pair<engine::LogLevel, std::string>> _notMainThreadLogs;
  };

  static void Work(State& state, const std::string& folder, const std::string& user, const std::string& password);
  static void ThreadSafeLog(State& state, engine::LogLevel level, std::string line);
  static void PrintThreadSafeLogsAndRelease(State& state);
  static bool IsDirectory(const std::string& name);
  void Join();

  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace online
