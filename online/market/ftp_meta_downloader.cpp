/*
 * Runs one FTP listing on a worker thread and hands the outcome to a coroutine through a shared
 * State. The worker adds entries, a failure text and log lines under the State's mutex, then sets
 * done. The coroutine polls done once per frame, joins the worker, writes the lines and reports.
 * Each run gets a new State, so results of two runs do not mix.
 */
#include "online/market/ftp_meta_downloader.h"

#include <algorithm>

#include "engine/ftp_client.h"
#include "online/market/date_time_extension.h"
#include "online/market/market_name.h"

namespace online {

FTPMetaDownloader::~FTPMetaDownloader() { Join(); }

void FTPMetaDownloader::Join() {
  if (worker_.joinable()) worker_.join();
}

// Decides by the last dot alone: "art" and "art." count as folders, "index.html" as a file.
bool FTPMetaDownloader::IsDirectory(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot + 1 == name.size();
}

void FTPMetaDownloader::ThreadSafeLog(State& state, engine::LogLevel level, std::string line) {
  std::lock_guard lock(state.mutex);
  state._notMainThreadLogs.emplace_back(level, std::move(line));
}

void FTPMetaDownloader::PrintThreadSafeLogsAndRelease(State& state) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  {
    // The lines are swapped out so that the lock is not held while the log is written.
    std::lock_guard lock(state.mutex);
    lines.swap(state._notMainThreadLogs);
  }
  for (const auto& [level, line] : lines) engine::Log::Write(level, line);
}

void FTPMetaDownloader::Work(State& state, const std::string& folder, const std::string& user,
                             const std::string& password) {
  ThreadSafeLog(state, engine::LogLevel::Info, "[Market] trying to download metadata from: " + folder);
  const engine::FtpListing listing = engine::FtpClient::ListNames(folder, user, password);
  if (!listing.error.empty()) {
    std::lock_guard lock(state.mutex);
    state.failure = listing.error;
    return;
  }
  for (const std::string& name : listing.names) {
    if (IsDirectory(name)) continue;
    if (!MarketName::IsAccepted(name)) {
      ThreadSafeLog(state, engine::LogLevel::Warning, MarketName::RefusalLine(name));
      continue;
    }
    ThreadSafeLog(state, engine::LogLevel::Info, "[Market] trying to download metadata from: " + folder + "/" + name);
    const engine::FtpFileTime time =
        engine::FtpClient::ModificationTime(folder + MarketName::PercentEncode(name), user, password);
    std::lock_guard lock(state.mutex);
    // One file without a time ends the listing. The failure text makes the whole run unsuccessful,
    // even though earlier entries stay in the map.
    if (!time.unixSeconds) {
      state.failure = time.error.empty() ? "No modification time for " + name : time.error;
      return;
    }
    const bool known = std::any_of(state.map.begin(), state.map.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (!known) state.map.emplace_back(name, DateTimeExtension::ToUnixTimestamp(*time.unixSeconds));
  }
}

engine::Coroutine FTPMetaDownloader::DownloadFtpFolderMeta(std::string serverFolder, std::string user,
                                                           std::string password, OnComplete onComplete) {
  // Blocks until an earlier worker has ended; assigning to a std::thread that is still joinable
  // would terminate the program.
  Join();
  auto state = std::make_shared<State>();
  state_ = state;
  // The strings are copied and the State is shared, so the worker depends on nothing in the
  // coroutine's frame.
  worker_ = std::thread([state, serverFolder, user, password] {
    Work(*state, serverFolder, user, password);
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->ended.notify_all();
  });
  co_await engine::Until{[state] {
    std::lock_guard lock(state->mutex);
    return state->done;
  }};
  // After the join no worker can touch the State, so failure and map are read below without the
  // lock.
  Join();
  PrintThreadSafeLogsAndRelease(*state);
  const bool success = state->failure.empty();
  if (!success) engine::Log::Error("[Market] " + state->failure);
  if (onComplete) onComplete(success, state->map);
}

bool FTPMetaDownloader::WaitUntilIdle(std::chrono::milliseconds timeout) const {
  // The local pointer keeps this State alive during the wait, even if a new run replaces state_.
  const std::shared_ptr<State> state = state_;
  if (!state) return true;
  std::unique_lock lock(state->mutex);
  return state->ended.wait_for(lock, timeout, [&] { return state->done; });
}

}  // namespace online
