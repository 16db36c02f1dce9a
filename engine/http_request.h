#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Bounds on one download. Pages from outside are untrusted: their size and time are capped, and only http and
// https are spoken, on the first address and on every redirect.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxBodyBytes = 2 * 1024 * 1024;
  long maxRedirects = 5;
};

// One HTTP GET, run on a worker thread and polled from the main thread (per frame or with WaitUntilDone).
// TLS certificates are verified. A response with an error status, a refused address, a body over the cap, a
// time-out and an abort all end with an error text and no body (the status and headers of an error response
// are still kept).
class HttpRequest {
 public:
  // Starts the download at once; an address that is not http(s) ends the request straight away with an error.
  static std::shared_ptr<HttpRequest> Get(std::string url, HttpLimits limits = {});

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& GetUrl() const { return url_; }
  bool IsDone() const { return state_->done.load(std::memory_order_acquire); }
  // Valid once done: empty on success.
  const std::string& GetError() const { return state_->error; }
  // Valid once done: the body on success.
  const std::string& GetText() const { return state_->body; }
  // The same body as bytes, for files that are not text.
  std::span<const std::uint8_t> GetBytes() const {
    return {reinterpret_cast<const std::uint8_t*>(state_->body.data()), state_->body.size()};
  }
  // Valid once done: the final response's status (after redirects), 0 when no response came.
  long GetStatus() const { return state_->status; }
  // Valid once done: the final response's header of that name, compared without regard to case; the last
  // value when it is repeated; absent when the response has none (or no response came).
  std::optional<std::string> GetHeader(std::string_view name) const;
  // Stops the download; the request ends with the error "Aborted" unless it had already ended.
  void Abort();
  // Blocks until done or until `timeout` has passed; whether it is done.
  bool WaitUntilDone(std::chrono::milliseconds timeout) const;

  // Whether the address names an http or https resource.
  static bool IsHttpUrl(std::string_view url);

 private:
  struct State {
    std::atomic<bool> done{false};
    std::atomic<bool> abort{false};
    std::string error;
    std::string body;
    long status = 0;
    // Name and value of each header line of the final response, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
  };

  HttpRequest(std::string url, std::shared_ptr<State> state) : url_(std::move(url)), state_(std::move(state)) {}
  static void Run(std::string url, HttpLimits limits, std::shared_ptr<State> state);
  static void Finish(State& state, std::string error, std::string body, long status = 0,
                     std::vector<std::pair<std::string, std::string>> headers = {});

  std::string url_;
  // Shared with the worker, which outlives an abandoned request until curl notices the abort.
  std::shared_ptr<State> state_;
};

}  // namespace engine
